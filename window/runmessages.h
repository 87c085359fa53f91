#pragma once

#include "viewer/linemarks.h"

#include <QFrame>
#include <QList>

class QLabel;
class QListWidget;
class QToolButton;

namespace velnor {

// The strip over the bottom of the viewer's text that says what a compile or a run came to: a
// line of its state ("Se compileaza...") and one line per message of the compiler, "linia 12,
// coloana 5: eroare: ..." with its Romanian explanation. Enter or a click on a message asks for its
// place; Esc or its close button closes the strip.
class RunMessages final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunMessages)

public:
    // A child of over's window (as the find bar is, so that it takes no place among the window's
    // own controls), kept to over's bottom edge and hidden with it.
    explicit RunMessages(QWidget* over);

    // Shows the strip with a state line and the messages (none for a state alone).
    void showState(const QString& state, const QList<LineMark>& messages = {});
    QString state() const;
    QList<LineMark> messages() const { return m_messages; }
    // Selects the message at an index of messages() (the one F8 went to).
    void select(int index);
    int selected() const;
    // Where the keyboard enters the strip: the list, or the close button when it is empty.
    QWidget* focusTarget() const;

    // "linia 12, coloana 5: eroare: ..." for a message.
    static QString lineText(const LineMark& mark);

signals:
    void placeRequested(int line, int column);
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* m_over;
    QLabel* m_state;
    QListWidget* m_list;
    QToolButton* m_close;
    QList<LineMark> m_messages;
};

} // namespace velnor
