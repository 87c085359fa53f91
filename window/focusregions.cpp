#include "window/focusregions.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <utility>

namespace velnor {

FocusRegions::FocusRegions(QWidget* window, QVector<Region> regions)
    : QObject(window), m_window(window), m_regions(std::move(regions)) {
    for (const bool backward : {false, true}) {
        auto* key = new QShortcut(QKeySequence(backward ? Qt::SHIFT | Qt::Key_F6 : Qt::Key_F6), window);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, [this, backward] { move(backward); });
    }
}

int FocusRegions::next(int current, const QVector<bool>& shown, bool backward) {
    const int count = int(shown.size());
    for (int step = 1; step <= count; ++step) {
        const int i = current < 0 ? (backward ? count - step : step - 1)
                                  : ((current + (backward ? -step : step)) % count + count) % count;
        if (shown[i]) {
            return i;
        }
    }
    return -1;
}

int FocusRegions::current() const {
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused->window() != m_window) {
        return -1;
    }
    for (int i = 0; i < m_regions.size(); ++i) {
        if (m_regions[i].holds(focused)) {
            return i;
        }
    }
    return -1;
}

void FocusRegions::move(bool backward) {
    QVector<QWidget*> targets;
    QVector<bool> shown;
    for (const Region& region : std::as_const(m_regions)) {
        targets.append(region.target());
        shown.append(targets.last() != nullptr);
    }
    const int to = next(current(), shown, backward);
    if (to < 0) {
        return;
    }
    QWidget* from = QApplication::focusWidget();
    if (m_regions[to].focus) {
        m_regions[to].focus(targets[to]);
    } else {
        targets[to]->setFocus(Qt::ShortcutFocusReason);
    }
    emit reached(from, targets[to]);
}

} // namespace velnor
