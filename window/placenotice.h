#pragma once

#include "window/noticeparts.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace velnor {

// The program's own notice over the page's bottom edge, as a page's notice shows: one line, with
// a close button ("Inchide mesajul"). An offer ("Continuati de unde ati ramas: ...") is a button:
// Enter, Space or a click takes it up; Esc or the close button puts it away. A notice that comes
// while another shows waits for it to go. A screen reader reads the notice as a notification, the
// text as its name and description.
class PlaceNotice final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceNotice)

public:
    // over: the view whose bottom edge the notice keeps to; covers: siblings of over that lie over it
    // when they show (the notice goes under them).
    PlaceNotice(QWidget* over, const QList<QWidget*>& covers);

    // An offer: take() runs when the student takes it up.
    void offer(const QString& text, std::function<void()> take);
    // A notice to read.
    void say(const QString& text);
    // Puts the notice shown away (the next waiting one shows).
    void dismiss();

    // The notice's text shown, empty when none is.
    QString text() const;
    // Where the keyboard enters the notice while it shows and nothing covers it; nullptr otherwise.
    QWidget* focusTarget() const;
    // The button of an offer (for tests and the keyboard).
    QPushButton* offerButton() const { return m_offer; }
    QToolButton* closeButton() const { return m_close; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Waiting {
        QString text;
        std::function<void()> take;
    };
    void showNext();
    void place();

    QWidget* m_over;
    NoticeCovers m_covers;
    QPushButton* m_offer;
    QLabel* m_label;
    QToolButton* m_close;
    std::function<void()> m_take;
    QList<Waiting> m_waiting;
};

} // namespace velnor
