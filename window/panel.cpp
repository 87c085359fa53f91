#include "window/panel.h"

#include <QPainter>
#include <QPen>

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

QColor Panel::focusMarkColor() {
    return Qt::black;
}

Panel::Panel(QWidget* parent) : FormControl(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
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

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect inside = rect();
    painter.fillRect(inside, color());
    for (Bevel bevel : {m_bevelOuter, m_bevelInner}) {
        if (bevel != Bevel::None) {
            drawBevel(painter, inside, bevel);
            inside.adjust(1, 1, -1, -1);
        }
    }
    if (!caption().isEmpty()) {
        painter.setPen(fontColor());
        painter.setFont(font());
        painter.drawText(inside, Qt::AlignCenter | Qt::TextSingleLine, caption());
    }
    if (focusMarked()) {
        // Black on the menu's pale items (over 10:1), inside the bevels and clear of the caption.
        painter.setPen(QPen(focusMarkColor(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inside.adjusted(1, 1, -2, -2));
    }
}

} // namespace velnor
