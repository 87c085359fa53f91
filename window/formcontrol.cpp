#include "window/formcontrol.h"

#include <QMouseEvent>

namespace velnor {

FormControl::FormControl(QWidget* parent)
    : QWidget(parent), m_fontColor(palette().color(QPalette::WindowText)), m_color(palette().color(QPalette::Button)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
}

void FormControl::setCaption(const QString& caption) {
    if (caption == m_caption) {
        return;
    }
    m_caption = caption;
    captionChanged();
    update();
}

void FormControl::setFontColor(const QColor& color) {
    if (color == m_fontColor) {
        return;
    }
    m_fontColor = color;
    update();
}

void FormControl::setColor(const QColor& color) {
    if (color == m_color) {
        return;
    }
    m_color = color;
    update();
}

void FormControl::setShowsFocus(bool show) {
    if (show == m_showFocus) {
        return;
    }
    m_showFocus = show;
    if (hasFocus()) {
        update();
    }
}

void FormControl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (m_showFocus) {
        update();
    }
}

void FormControl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (m_showFocus) {
        update();
    }
}

void FormControl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
    }
    emit mouseDown();
}

void FormControl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click =
        event->button() == Qt::LeftButton && m_leftPressed && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = false;
    }
    emit mouseUp();
    if (click) {
        emit clicked();
    }
}

void FormControl::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit mouseMoved();
}

void FormControl::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on a menu item loads its page once.
    event->accept();
    emit mouseDown();
}

} // namespace velnor
