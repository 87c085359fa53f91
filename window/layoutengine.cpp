#include "window/layoutengine.h"

#include <algorithm>

namespace velnor {

namespace {

// Indices of the children with the given alignment, in the order they stack from their edge:
// the one whose design place is nearest that edge first; ties keep creation order.
QVector<int> stackOrder(const QVector<LayoutChild>& children, Align align) {
    QVector<int> order;
    for (int i = 0; i < children.size(); ++i) {
        if (children[i].align == align) {
            order.append(i);
        }
    }
    const auto key = [&](int i) {
        const QRect& r = children[i].design;
        switch (align) {
        case Align::Top:
            return r.top();
        case Align::Bottom:
            return -(r.top() + r.height());
        case Align::Left:
            return r.left();
        case Align::Right:
            return -(r.left() + r.width());
        default:
            return 0;
        }
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    return order;
}

// One axis of a child that is not aligned: its start and length at the parent's extent, from its
// design start and length, keeping the distance to the near edge, the far edge or both.
struct Span {
    int start;
    int length;
};

Span anchoredSpan(int start, int length, int designExtent, int extent, bool nearEdge, bool farEdge) {
    const int farGap = designExtent - (start + length);
    if (nearEdge && farEdge) {
        return {start, extent - start - farGap};
    }
    if (farEdge) {
        return {extent - farGap - length, length};
    }
    return {start, length};
}

QRect anchored(const LayoutChild& child, const QSize& designSize, const QSize& size) {
    const QRect& d = child.design;
    const Span x = anchoredSpan(d.left(), d.width(), designSize.width(), size.width(), child.anchors & AnchorLeft,
                                child.anchors & AnchorRight);
    const Span y = anchoredSpan(d.top(), d.height(), designSize.height(), size.height(), child.anchors & AnchorTop,
                                child.anchors & AnchorBottom);
    return QRect(x.start, y.start, std::max(0, x.length), std::max(0, y.length));
}

} // namespace

QVector<QRect> arrangeChildren(const QVector<LayoutChild>& children, const QSize& designSize, const QSize& size,
                               int inset) {
    QVector<QRect> places(children.size());
    // The room inside the bevels not yet taken by aligned children, as edges so that it can
    // shrink to nothing.
    int left = inset;
    int top = inset;
    int right = size.width() - inset;
    int bottom = size.height() - inset;
    const auto width = [&] { return std::max(0, right - left); };
    const auto height = [&] { return std::max(0, bottom - top); };

    for (int i : stackOrder(children, Align::Top)) {
        const int h = children[i].design.height();
        places[i] = QRect(left, top, width(), h);
        top += h;
    }
    for (int i : stackOrder(children, Align::Bottom)) {
        const int h = children[i].design.height();
        bottom -= h;
        places[i] = QRect(left, bottom, width(), h);
    }
    for (int i : stackOrder(children, Align::Left)) {
        const int w = children[i].design.width();
        places[i] = QRect(left, top, w, height());
        left += w;
    }
    for (int i : stackOrder(children, Align::Right)) {
        const int w = children[i].design.width();
        right -= w;
        places[i] = QRect(right, top, w, height());
    }
    for (int i : stackOrder(children, Align::Client)) {
        places[i] = QRect(left, top, width(), height());
    }
    for (int i = 0; i < children.size(); ++i) {
        if (children[i].align == Align::None) {
            places[i] = anchored(children[i], designSize, size);
        }
    }
    return places;
}

} // namespace velnor
