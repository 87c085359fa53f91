#include "window/tabdetours.h"

#include "window/formcontrol.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace velnor {

TabDetours::TabDetours(QWidget* window, QVector<Detour> detours)
    : QObject(window), m_window(window), m_detours(std::move(detours)) {
    for (const Detour& detour : m_detours) {
        if (auto* painted = qobject_cast<FormControl*>(detour.control)) {
            painted->setKeyboardItem(true);
            painted->installEventFilter(this);
        }
    }
}

bool TabDetours::isCovered(const QWidget* widget) const {
    const QWidget* top = m_window->childAt(widget->mapTo(m_window, widget->rect().center()));
    return top != nullptr && top != widget && !widget->isAncestorOf(top);
}

QVector<QWidget*> TabDetours::ownStops() const {
    QVector<QWidget*> stops;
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
        return order.at((at + (next ? 1 : order.size() - 1)) % order.size());
    };
    const QVector<QWidget*> own = ownStops();
    QWidget* to = step(shownStops(own));
    // Where the window's own order goes, Qt takes the focus there itself.
    return to != nullptr && to != step(own) ? to : nullptr;
}

bool TabDetours::eventFilter(QObject* watched, QEvent* event) {
    // Found by object: a control being destroyed is no FormControl any more.
    const auto detour = std::find_if(m_detours.cbegin(), m_detours.cend(), [watched](const Detour& each) {
        return static_cast<const QObject*>(each.control) == watched;
    });
    if (detour == m_detours.cend()) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    // Only the painted ones are watched; a control being destroyed (its events as a bare QWidget)
    // is none any more.
    auto* control = qobject_cast<FormControl*>(detour->control);
    if (control == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            control->setShowsFocus(true);
        }
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool press = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (press && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            if (!key->isAutoRepeat()) {
                control->click();
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace velnor
