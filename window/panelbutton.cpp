/*
 * Gives a Qt button the painting of a panel and the panel's mouse signals. Mouse handlers emit
 * mouseDown or mouseUp first and then leave the click to QAbstractButton, so a left click arrives
 * as mouseDown, mouseUp, clicked.
 */
#include "window/panelbutton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velnor {

PanelButton::PanelButton(QWidget* parent)
    : QAbstractButton(parent), m_fontColor(palette().color(QPalette::WindowText)),
      m_color(palette().color(QPalette::Button)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The innermost control under the pointer takes its events, as the panels do.
    setAttribute(Qt::WA_NoMousePropagation);
}

void PanelButton::setFontColor(const QColor& color) {
    if (color != m_fontColor) {
        m_fontColor = color;
        update();
    }
}

void PanelButton::setColor(const QColor& color) {
    if (color != m_color) {
        m_color = color;
        update();
    }
}

void PanelButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // m_showFocus stays set once the keyboard has brought the focus, so hasFocus() is what takes
    // the mark away.
    paintLook(painter, rect(), m_showFocus && hasFocus());
}

void PanelButton::mousePressEvent(QMouseEvent* event) {
    emit mouseDown();
    QAbstractButton::mousePressEvent(event);
    // The base class ignores presses of buttons other than the left; accepting afterwards keeps
    // them here.
    event->accept();
}

void PanelButton::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp();
    QAbstractButton::mouseReleaseEvent(event);
    event->accept();
}

// A left double click gives mouseDown and mouseUp twice but clicked once, because the base class
// never sees the second press.
void PanelButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // Not a press of the button: its release clicks nothing.
    emit mouseDown();
    event->accept();
}

void PanelButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        // A held Enter clicks once; its repeats are swallowed. Shift and the keypad's modifier do
        // not prevent the click.
        if (!event->isAutoRepeat()) {
            click();
        }
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PanelButton::focusInEvent(QFocusEvent* event) {
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        m_showFocus = true;
    }
    QAbstractButton::focusInEvent(event);
    update();
}

void PanelButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    update();
}

} // namespace velnor
