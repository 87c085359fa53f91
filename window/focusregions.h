#pragma once

#include <QObject>
#include <QVector>
#include <functional>

class QWidget;

namespace velnor {

// F6 and Shift+F6: the focus moves between the window's regions in turn (the section menu, the
// content shown, the find bar or a notice when shown) and back to the first. The keys are the
// window's shortcuts, so that neither a page nor a text field keeps them.
class FocusRegions final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FocusRegions)

public:
    struct Region {
        // Where the focus goes in the region; nullptr while the region is not shown.
        std::function<QWidget*()> target;
        // Whether the focused widget lies in the region.
        std::function<bool(const QWidget* focused)> holds;
        // Puts the focus on target (the widget's setFocus when not given).
        std::function<void(QWidget* target)> focus;
    };

    FocusRegions(QWidget* window, QVector<Region> regions);

    // The region after current (before it when backward), passing over those not shown; current -1
    // (the focus in no region) starts from the first (the last when backward). -1 when none is shown.
    static int next(int current, const QVector<bool>& shown, bool backward);

    // The region that holds the focus, or -1.
    int current() const;
    // F6 (Shift+F6 when backward).
    void move(bool backward);

signals:
    // F6 or Shift+F6 has put the focus on target; from held it before (nullptr: nothing of the window).
    void reached(QWidget* from, QWidget* target);

private:
    QWidget* m_window;
    QVector<Region> m_regions;
};

} // namespace velnor
