#include "window/tabdetours.h"

#include <QWidget>
#include <algorithm>

namespace velnor {

TabDetours::TabDetours(QWidget* window, QVector<Detour> detours)
    : QObject(window), m_window(window), m_detours(std::move(detours)) {}

bool TabDetours::isCovered(const QWidget* widget) const {
    // Only the widget's centre is tested. A child of the widget found there does not count as
    // cover, nor does a centre where the window has no child.
    const QWidget* top = m_window->childAt(widget->mapTo(m_window, widget->rect().center()));
    return top != nullptr && top != widget && !widget->isAncestorOf(top);
}

QVector<QWidget*> TabDetours::ownStops() const {
    QVector<QWidget*> stops;
    // The focus chain is a ring, so coming back to the window ends the walk.
    for (QWidget* w = m_window->nextInFocusChain(); w != m_window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->focusProxy() == nullptr && w->isEnabled() &&
            w->isVisibleTo(m_window) && w->window() == m_window) {
            stops.append(w);
        }
    }
    return stops;
}

QVector<QWidget*> TabDetours::shownStops(QVector<QWidget*> stops) const {
    // Not a stop a panel covers (the page under the search panel or the viewer), where Tab would
    // take the focus out of sight.
    stops.erase(std::remove_if(stops.begin(), stops.end(), [this](const QWidget* w) { return isCovered(w); }),
                stops.end());
    for (const Detour& detour : m_detours) {
        // Looked up afresh for each detour, as earlier insertions shift the anchor: with it at 5,
        // a button before it takes 5, and one after it then takes 7. An anchor dropped as covered
        // or hidden takes its buttons with it.
        const qsizetype at = stops.indexOf(detour.anchor);
        if (at >= 0 && detour.control->isVisibleTo(m_window) && detour.control->isEnabled()) {
            stops.insert(detour.after ? at + 1 : at, detour.control);
        }
    }
    return stops;
}

QWidget* TabDetours::target(const QWidget* focused, bool next) const {
    const auto step = [focused, next](const QVector<QWidget*>& order) -> QWidget* {
        const qsizetype at = order.indexOf(const_cast<QWidget*>(focused));
        if (at < 0 || order.size() < 2) {
            return nullptr;
        }
        // Adding size - 1 steps back without going negative: of 4 stops, 0 goes back to 3, and 3
        // goes forward to 0.
        return order.at((at + (next ? 1 : order.size() - 1)) % order.size());
    };
    const QVector<QWidget*> own = ownStops();
    // From a painted button step(own) is null, so the move is always made here.
    QWidget* to = step(shownStops(own));
    // Where the window's own order goes, Qt takes the focus there itself.
    return to != nullptr && to != step(own) ? to : nullptr;
}

} // namespace velnor
