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

QRect anchored(const LayoutChild& child, const QSize& designSize, const QSize& size) {
    const QRect& d = child.design;
    const int rightGap = designSize.width() - (d.left() + d.width());
    const int bottomGap = designSize.height() - (d.top() + d.height());
    int left = d.left();
    int width = d.width();
    if ((child.anchors & AnchorRight) && (child.anchors & AnchorLeft)) {
        width = size.width() - d.left() - rightGap;
    } else if (child.anchors & AnchorRight) {
        left = size.width() - rightGap - d.width();
    }
    int top = d.top();
    int height = d.height();
    if ((child.anchors & AnchorBottom) && (child.anchors & AnchorTop)) {
        height = size.height() - d.top() - bottomGap;
    } else if (child.anchors & AnchorBottom) {
        top = size.height() - bottomGap - d.height();
    }
    return QRect(left, top, std::max(0, width), std::max(0, height));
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
