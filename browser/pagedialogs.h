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
    QUrl origin;          // the security origin of the frame that asks
    QUrl page;            // the page shown
    QString text;         // the script's text; empty for BeforeUnload
    QString value;        // Prompt: the answer it proposes
    quint64 document = 0; // the serial of the main frame's document shown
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
// document's second dialog on (whatever its URL does meanwhile), or a page's second at the same
// address (a page that reloads itself to ask again), the box offers to silence it: then neither
// that document nor that address asks anything more for the run. A stranger's page (any origin
// but the course's files, a frame of opaque origin included) gets no box: an alert returns at
// once, confirm and prompt act as Cancel, and the text goes to a notice; its beforeunload question
// is not asked, the page is left. A print that follows the student's own click or key always gets
// the print dialog; a page's print() by itself, once per document.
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
    // No more dialogs from this dialog's document, nor from its page's address, for the run.
    void silence(const PageDialog& dialog);
    // Whether a print asked for in a document gets the print dialog: always when the student has
    // just acted in the page (byStudent), otherwise the first time for the document.
    bool takePrintTurn(quint64 document, bool byStudent);

    // The course's pages are its local files (the request filter keeps every other one out).
    static bool isCourseOrigin(const QUrl& origin);

private:
    static QString pageKey(const QUrl& page);

    QHash<quint64, int> m_askedInDocument;
    QHash<QString, int> m_askedAtPage;
    QSet<quint64> m_silencedDocuments;
    QSet<QString> m_silencedPages;
    QSet<quint64> m_printedDocuments;
};

// The question of leaving a page with a beforeunload handler, as the student reads it.
QString beforeUnloadText();

// A stranger's message as its notice reads it: who speaks (the site, or a frame without an
// address of its own), then the text on one line: every line or paragraph separator a space.
QString noticeText(const PageDialog& dialog);

} // namespace velnor
