#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QUrl>

namespace velnor {

// A dialog that a page's script asks for (alert, confirm, prompt) or that leaving a page with a
// beforeunload handler brings.
struct PageDialog {
    enum class Kind { Alert, Confirm, Prompt, BeforeUnload };

    Kind kind = Kind::Alert;
    QUrl origin;   // the security origin of the frame that asks
    QUrl page;     // the page shown
    QString text;  // the script's text; empty for BeforeUnload
    QString value; // Prompt: the answer it proposes
};

// What the student answered a page's dialog.
struct PageDialogAnswer {
    bool accepted = false;
    QString value; // Prompt: the text given
};

// Who puts a page's dialog before the student: the window.
class PageDialogHost {
public:
    virtual ~PageDialogHost() = default;
    // A modal box for a course page; offerSilence adds the choice of hearing no more from the
    // page, which the host reports through silence.
    virtual PageDialogAnswer ask(const PageDialog& dialog, bool offerSilence, bool& silence) = 0;
    // A notice that holds nothing, for a stranger's page: the latest one replaces the one shown.
    virtual void notice(const PageDialog& dialog) = 0;

protected:
    PageDialogHost() = default;
    PageDialogHost(const PageDialogHost&) = default;
    PageDialogHost& operator=(const PageDialogHost&) = default;
};

// Decides what becomes of a page's dialogs and of its own print(), so that no page can hold the
// window. The course's pages are the teacher's: their dialogs are asked in a box, and from a
// page's second dialog on the box offers to silence the page for the run. A stranger's page (any
// origin but the course's files) gets no box: an alert returns at once, confirm and prompt act as
// Cancel, and the text goes to a notice; its beforeunload question is not asked, the page is left.
// A page's own print() gets the print dialog once per origin for the run.
class PageDialogPolicy final {
public:
    enum class Way {
        Ask,    // a box for the student
        Notice, // a notice, and the answer Cancel
        Answer, // no word: the answer given here
    };
    struct Plan {
        Way way = Way::Answer;
        bool offerSilence = false; // Ask: the box offers to silence the page
        bool answer = false;       // Notice, Answer: accepted or not
    };

    // The plan for one dialog; each dialog of a course page is counted.
    Plan plan(const PageDialog& dialog);
    // No more dialogs from this page for the run.
    void silence(const QUrl& page);
    // Whether a page's own print() gets the print dialog: the first time for its origin.
    bool takePrintTurn(const QUrl& page);

    // The course's pages are its local files (the request filter keeps every other one out).
    static bool isCourseOrigin(const QUrl& origin);

private:
    static QString pageKey(const QUrl& page);

    QHash<QString, int> m_asked;
    QSet<QString> m_silenced;
    QSet<QString> m_printed;
};

// The question of leaving a page with a beforeunload handler, as the student reads it.
QString beforeUnloadText();

} // namespace velnor
