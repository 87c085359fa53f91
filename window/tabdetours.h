#pragma once

#include <QObject>
#include <QVector>

class QWidget;

namespace velnor {

// Tab and Shift+Tab also stop at controls the window's own tab order leaves out (the buttons
// painted as panels, which take no focus of their own, and the search panel's check box, which
// takes it on a click only): each is placed just before or after a stop of that order (or of a
// detour listed before it), and passed over while hidden. A stop that a panel covers (the page
// under the search panel or the viewer) is passed over too. The controls keep their focus policy;
// what a key does there is theirs.
class TabDetours final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabDetours)

public:
    struct Detour {
        QWidget* control; // a widget that takes no Tab focus itself
        QWidget* anchor;  // a stop of the window's tab order
        bool after;       // placed after the anchor, else before it
    };

    TabDetours(QWidget* window, QVector<Detour> detours);

    // Where Tab (next) or Shift+Tab goes from the focused widget; nullptr when the focus is on none
    // of the stops (Qt's own order then holds).
    QWidget* target(const QWidget* focused, bool next) const;

private:
    // The window's own stops, in the order Qt's Tab visits them.
    QVector<QWidget*> ownStops() const;
    // Those of them Tab stops at here: the covered ones passed over, the shown detours in place.
    QVector<QWidget*> shownStops(QVector<QWidget*> stops) const;
    bool isCovered(const QWidget* widget) const;

    QWidget* m_window;
    QVector<Detour> m_detours;
};

} // namespace velnor
