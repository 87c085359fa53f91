#include "window/panellook.h"

#include <QPainter>
#include <QPen>

namespace velnor {

namespace {

// One 1-px bevel along the edges of rect: light on the top and left for a raised one, dark there
// for a lowered one.
void drawBevel(QPainter& painter, const QRect& rect, PanelLook::Bevel bevel) {
    const QColor light = Qt::white;
    const QColor dark(128, 128, 128);
    const QColor topLeft = bevel == PanelLook::Bevel::Raised ? light : dark;
    const QColor bottomRight = bevel == PanelLook::Bevel::Raised ? dark : light;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

QColor PanelLook::focusMarkColor() {
    return Qt::black;
}

void PanelLook::setBevelOuter(Bevel bevel) {
    if (bevel == m_bevelOuter) {
        return;
    }
    m_bevelOuter = bevel;
    lookChanged();
}

void PanelLook::setBevelInner(Bevel bevel) {
    if (bevel == m_bevelInner) {
        return;
    }
    m_bevelInner = bevel;
    lookChanged();
}

void PanelLook::paintLook(QPainter& painter, const QRect& rect, bool focusMarked) const {
    QRect inside = rect;
    painter.fillRect(inside, color());
    for (Bevel bevel : {m_bevelOuter, m_bevelInner}) {
        if (bevel != Bevel::None) {
            drawBevel(painter, inside, bevel);
            inside.adjust(1, 1, -1, -1);
        }
    }
    const QString text = caption();
    if (!text.isEmpty()) {
        painter.setPen(fontColor());
        painter.setFont(font());
        painter.drawText(inside, Qt::AlignCenter | Qt::TextSingleLine, text);
    }
    if (focusMarked) {
        // Black on the menu's pale items (over 10:1), inside the bevels and clear of the caption.
        painter.setPen(QPen(focusMarkColor(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inside.adjusted(1, 1, -2, -2));
    }
}

} // namespace velnor
