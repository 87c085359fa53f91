#pragma once

#include <QHash>
#include <QWidget>
#include <functional>

namespace velnor {

// What changed, said to a screen reader. Qt 6.4 has no announcement event, and Orca reads a Qt
// control only when it takes the focus or when the focused one changes its name; a notification
// that shows is read wherever the focus is. The announcer is such a notification, out of sight:
// a transparent point in the window's corner under every other control, that neither paints, nor
// takes the focus or the mouse. Each text is a new showing of it (Orca says "notification" and
// the text).
class Announcer final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Announcer)

public:
    explicit Announcer(QWidget* window);

    // Says text; an empty text says nothing.
    void say(const QString& text);
    // Says what text gives each time widget shows.
    void sayWhenShown(QWidget* widget, std::function<QString()> text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, std::function<QString()>> m_shownTexts;
};

} // namespace velnor
