#pragma once

#include <QLabel>
#include <QTimer>

namespace velnor {

// A short notice of the zoom level a step reached ("120%"), over the middle of what was zoomed (the
// page or the viewer's text). It goes by itself after a moment, takes neither the focus nor the
// mouse, moves nothing, and reads as a notification on the accessibility bus.
class ZoomNotice final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ZoomNotice)

public:
    // How long the notice stays.
    static constexpr int kShownMs = 1500;

    // The notice is a child of window, over its other children.
    explicit ZoomNotice(QWidget* window);

    // Shows factor (1.0 for 100 %) over the middle of over, a widget inside the window; a step
    // taken while it shows shows the new level for the whole time again.
    void showLevel(double factor, QWidget* over);

    // "120%" for 1.2.
    static QString levelText(double factor);

signals:
    // The notice went by itself.
    void gone();

private:
    QTimer m_timer;
};

} // namespace velnor
