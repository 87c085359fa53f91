#pragma once

#include "browser/pagedialogs.h"
#include "window/noticeparts.h"

#include <QDialog>
#include <QFrame>
#include <QList>
#include <QObject>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace velnor {

// The box in which a course page's dialog is asked: captioned "Velnor", the page's text (scrolled
// when it is taller than the box may be: the box keeps within the screen), an edit for a prompt,
// the choice of silencing the page when offered, "OK" and (but for an alert) "Anuleaza".
class PageDialogBox final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageDialogBox)

public:
    PageDialogBox(const PageDialog& dialog, bool offerSilence, QWidget* parent);

    QString value() const;
    bool silence() const;

private:
    QLineEdit* m_edit = nullptr;
    QCheckBox* m_silence = nullptr;
};

// A slim bar over the bottom edge of the page that shows a stranger page's latest message, holding
// nothing: the student reads it or closes it. At most a few lines high, the rest elided (the whole
// text in its tooltip and accessible description), its close button always in view; it stays under
// the panels that may cover the page.
class NoticeBar final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticeBar)

public:
    // The bar is a child of over's parent and keeps to over's bottom edge, under covers (siblings
    // of over that may lie over it).
    NoticeBar(QWidget* over, const QList<QWidget*>& covers);

    void showText(const QString& text);
    QString text() const { return m_full; }
    // Where the keyboard enters the bar: its text.
    QWidget* focusTarget() const;
    // Whether a panel lies over the bar.
    bool covered() const;

    // The most lines the bar shows.
    static constexpr int MostLines = 3;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* m_over;
    NoticeCovers m_covers;
    QLabel* m_label;
    QToolButton* m_close;
    QString m_full;
};

// The window's side of a page's dialogs: course pages get the box, strangers the notice bar.
class PageDialogs final : public QObject, public PageDialogHost {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageDialogs)

public:
    // view: the browser; the notice bar keeps to its bottom edge under covers, the boxes belong to
    // its window. exits: the window's controls that end the program, which answer while a box waits.
    PageDialogs(QWidget* view, const QList<QWidget*>& covers, const QList<QWidget*>& exits);

    PageDialogAnswer ask(const PageDialog& dialog, bool offerSilence, bool& silence) override;
    void notice(const PageDialog& dialog) override;

    // Where F6 puts the focus in the notice while it is shown; nullptr otherwise.
    QWidget* noticeFocusTarget() const;
    // Whether a widget is part of the notice.
    bool noticeHolds(const QWidget* widget) const;

    // The page shown has gone (the main frame began another document): its notice goes with it.
    void pageLeft();
    // The window is closing: an open box is answered Cancel and the notice goes.
    void closeAll();

private:
    QWidget* m_view;
    QList<QWidget*> m_covers;
    QList<QPointer<QWidget>> m_exits;
    QPointer<PageDialogBox> m_box;
    NoticeBar* m_notice = nullptr;
};

} // namespace velnor
