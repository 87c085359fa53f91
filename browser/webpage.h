#pragma once

#include "browser/pagedialogs.h"
#include "browser/readingtext.h"
#include "browser/studentnavigations.h"
#include "links/linkrules.h"

#include <QUrl>
#include <QWebEnginePage>
#include <functional>
#include <optional>

namespace velnor {

// The browser's page: before every navigation, the program's own loads and followed links, in
// the main frame and in sub-frames alike, it raises the before-navigation event with the target
// URL, who caused the navigation (for the student's: the URL of the document they acted in) and a
// cancel flag that the handler may set to stop it. A link or script that asks for a new window has
// its page opened in this one instead, through the same event. A page's dialogs go through
// PageDialogPolicy to the window, never as the engine's own boxes; no page gets a file chooser.
class WebPage final : public QWebEnginePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebPage)

public:
    using BeforeNavigate =
        std::function<void(const QUrl& url, NavigationCause cause, const QUrl& initiator, bool& cancel)>;

    explicit WebPage(QObject* parent);

    void setBeforeNavigate(BeforeNavigate handler);
    // Who shows the page's dialogs; without one, every dialog is answered Cancel at once.
    void setDialogHost(PageDialogHost* host);
    // The page asked for the print dialog (window.print()): print runs when it may, that is when the
    // student has just acted in the page (Chromium's user activation) or the page's document has
    // not had the dialog yet.
    void printWhenAllowed(std::function<void()> print);

    // The URL of the page shown: the last one committed, which a load that has only been asked
    // for does not change yet (url() already names the page asked for). Empty before the first page.
    QUrl shownUrl() const;

    // Runs one of the page's actions for the student (a key, a mouse button, the page's menu): the
    // step through the history or the reload that it starts is the student's navigation.
    void triggerForStudent(WebAction action);
    // Follows a link of the page shown for the student, as a click on it does: the navigation is
    // the student's, from the page shown (the reading view's links).
    void followForStudent(const QUrl& url);

signals:
    // The main frame began a new document: what the page shown said is gone with the page.
    void documentBegan();
    // The main frame's text may have changed (its document is ready, or changed since): ask for it
    // again with ReadingText::question.
    void readingTextChanged();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    QStringList chooseFiles(FileSelectionMode mode, const QStringList& oldFiles,
                            const QStringList& acceptedMimeTypes) override;

private:
    struct Source {
        NavigationCause cause;
        QUrl initiator;
    };
    Source sourceOf(const QUrl& url, NavigationType type, bool isMainFrame);
    void openHere(const QUrl& url, bool userInitiated);
    PageDialogAnswer answer(PageDialog dialog);

    BeforeNavigate m_beforeNavigate;
    StudentNavigations m_studentNavigations;
    ReadingText m_readingText;
    PageDialogHost* m_dialogHost = nullptr;
    PageDialogPolicy m_dialogPolicy;
    bool m_studentStep = false; // a history step or reload the student asked for, not seen yet
    // A script's request for a new window: one until a load ends; the load of its page, until the
    // event has seen it as the page's own navigation.
    bool m_scriptOpenedPage = false;
    std::optional<QUrl> m_scriptPageLoad;
    // The load of a page the student asked a new window for, and the page they asked in.
    std::optional<std::pair<QUrl, QUrl>> m_studentPageLoad;
};

} // namespace velnor
