#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace velnor {

// The keys every browser has, over the whole of one window: Alt+Left and the mouse's back button,
// Alt+Right and its forward button, F5, Ctrl+plus (and Ctrl+=), Ctrl+minus, Ctrl+0 and Ctrl+P. The
// keys are the window's shortcuts, so a text field that uses a key itself keeps it; the two mouse
// buttons count over any control of the window and reach no control.
class BrowserKeys final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrowserKeys)

public:
    enum class Action { Back, Forward, Reload, ZoomIn, ZoomOut, ZoomReset, Print };
    using Handler = std::function<void(Action)>;

    BrowserKeys(QWidget* window, Handler handler);
    ~BrowserKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    Handler m_handler;
};

} // namespace velnor
