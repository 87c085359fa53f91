#pragma once

#include <QObject>

class QWidget;
class QWindow;

namespace velnor {

// Whether a window manager runs on the display the application shows its windows on (on X11, the
// root window names the manager's check window, _NET_SUPPORTING_WM_CHECK). On a display without
// one nothing gives a window the keyboard focus; other platforms always have one.
bool windowManagerRuns();

// Whether a top-level widget stays above the windows that do not themselves (Qt::WindowStaysOnTopHint),
// changed where the window stands: neither hidden nor moved.
void setStaysOnTop(QWidget* window, bool on);

// On a display without a window manager, the keyboard focus that a manager would give: the window
// takes it when it is first on the screen, and again when a dialog of its own (a box, the print
// dialog) closes and leaves the focus nowhere. Under a manager it does nothing: the choice is the
// manager's. A window of another program that takes the focus keeps it.
class FocusWithoutManager final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FocusWithoutManager)

public:
    // window: the main window, made but not yet exposed.
    explicit FocusWithoutManager(QWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusWindowChanged(QWindow* now);

    QWindow* m_window;
};

} // namespace velnor
