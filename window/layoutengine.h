#pragma once

#include <QRect>
#include <QSize>
#include <QVector>

namespace velnor {

// How a child sits in its parent, as the form's class library aligns controls.
enum class Align { None, Top, Bottom, Left, Right, Client };

// Edges whose distance a child that is not aligned keeps when its parent resizes.
enum Anchor : unsigned { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

struct LayoutChild {
    Align align = Align::None;
    unsigned anchors = AnchorLeft | AnchorTop;
    QRect design; // at the parent's design size, relative to the parent's top-left corner
};

// Places the children of one parent of the given size, designed at designSize. Aligned children
// are placed top, bottom, left, right, then client, inside the parent's bevels (inset pixels on
// each side); the rest keep the distances to the parent's edges that their anchors name. Results
// are relative to the parent, in the order of the children given; no width or height is negative.
QVector<QRect> arrangeChildren(const QVector<LayoutChild>& children, const QSize& designSize, const QSize& size,
                               int inset);

} // namespace velnor
