#include "window/panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace velnor {

namespace {

// One 1-px bevel along the edges of rect: light on the top and left for a raised one, dark there
// for a lowered one.
void drawBevel(QPainter& painter, const QRect& rect, Panel::Bevel bevel) {
    const QColor light = Qt::white;
    const QColor dark(128, 128, 128);
    const QColor topLeft = bevel == Panel::Bevel::Raised ? light : dark;
    const QColor bottomRight = bevel == Panel::Bevel::Raised ? dark : light;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

Panel::Panel(QWidget* parent)
    : QWidget(parent), m_color(palette().color(QPalette::Button)), m_fontColor(palette().color(QPalette::WindowText)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void Panel::setColor(const QColor& color) {
    if (color == m_color) {
        return;
    }
    m_color = color;
    update();
}

void Panel::setBevelOuter(Bevel bevel) {
    if (bevel == m_bevelOuter) {
        return;
    }
    m_bevelOuter = bevel;
    update();
}

void Panel::setBevelInner(Bevel bevel) {
    if (bevel == m_bevelInner) {
        return;
    }
    m_bevelInner = bevel;
    update();
}

void Panel::setCaption(const QString& caption) {
    if (caption == m_caption) {
        return;
    }
    m_caption = caption;
    update();
}

void Panel::setFontColor(const QColor& color) {
    if (color == m_fontColor) {
        return;
    }
    m_fontColor = color;
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect inside = rect();
    painter.fillRect(inside, m_color);
    for (Bevel bevel : {m_bevelOuter, m_bevelInner}) {
        if (bevel != Bevel::None) {
            drawBevel(painter, inside, bevel);
            inside.adjust(1, 1, -1, -1);
        }
    }
    if (!m_caption.isEmpty()) {
        painter.setPen(m_fontColor);
        painter.setFont(font());
        painter.drawText(inside, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
    }
}

void Panel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
    }
    if (onMouseDown) {
        onMouseDown();
    }
}

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool click =
        event->button() == Qt::LeftButton && m_leftPressed && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = false;
    }
    if (onMouseUp) {
        onMouseUp();
    }
    if (click && onClick) {
        onClick();
    }
}

void Panel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (onMouseMove) {
        onMouseMove();
    }
}

void Panel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is a mouse-down, but its release is no second click:
    // a double click on a menu item loads its page once.
    event->accept();
    if (onMouseDown) {
        onMouseDown();
    }
}

} // namespace velnor
