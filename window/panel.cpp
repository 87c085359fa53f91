/*
 * Paints the shared panel look over the whole widget, so Qt need not clear it first.
 */
#include "window/panel.h"

#include <QPainter>

namespace velnor {

Panel::Panel(QWidget* parent) : FormControl(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintLook(painter, rect(), focusMarked());
}

} // namespace velnor
