#pragma once

#include "window/layoutengine.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

namespace velnor {

// Where every control of the main window sits: its parent, alignment, anchors and design
// bounds, in creation order (parents before their children, later siblings above earlier ones).
struct ControlPlace {
    QString name;
    QString parent; // "fMain" for the window's own children
    Align align;
    unsigned anchors;
    QRect design;   // relative to the parent's client area at the design size
    int bevelInset; // how far the control's bevels move its own client area inwards
};

class FormPlaces final {
public:
    // The window's client size at design time.
    static QSize designSize();

    // The 58 controls in creation order.
    static const QVector<ControlPlace>& controls();

    // Index of a control in controls(), -1 when there is none of that name.
    static int indexOf(const QString& name);

    // Every control's rectangle relative to its parent for a window of the given client size,
    // in the order of controls().
    static QVector<QRect> arrange(const QSize& window);

    // A control's rectangle in window coordinates, from the result of arrange().
    static QRect inWindow(const QVector<QRect>& places, const QString& name);
};

} // namespace velnor
