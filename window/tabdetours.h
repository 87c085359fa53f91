#pragma once

#include <QObject>
#include <QVector>

class QWidget;

namespace velnor {

class FormControl;

// Tab and Shift+Tab also stop at the painted buttons, which the window's own tab order leaves
// out, and at the controls added beside the layout's (the search panel's check box, which takes
// the focus on a click only): each is placed just before or after a stop of that order (or of a
// detour listed before it), and passed over while hidden. A
// stop that a panel covers (the page under the search panel or the viewer) is passed over too.
// The buttons keep their focus policy (a click does not take the focus, as ever); a button
// reached by Tab shows the focus mark, and Enter or Space presses it.
class TabDetours final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TabDetours)

public:
    struct Detour {
        QWidget* control; // a painted button (FormControl), or a widget that takes no Tab focus itself
        QWidget* anchor;  // a stop of the window's tab order
        bool after;       // placed after the anchor, else before it
    };

    TabDetours(QWidget* window, QVector<Detour> detours);

    // Where Tab (next) or Shift+Tab goes from the focused widget; nullptr when the focus is on none
    // of the stops (Qt's own order then holds).
    QWidget* target(const QWidget* focused, bool next) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
