#pragma once

#include "browser/studentnavigations.h"
#include "links/linkrules.h"

#include <QUrl>
#include <QWebEnginePage>
#include <functional>
#include <optional>

namespace velnor {

// The browser's page: before every navigation, the program's own loads and followed links, in
// the main frame and in sub-frames alike, it raises the before-navigation event with the target
// URL, who caused the navigation and a cancel flag that the handler may set to stop it. A link or
// script that asks for a new window has its page opened in this one instead, through the same event.
class WebPage final : public QWebEnginePage {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebPage)

public:
    using BeforeNavigate = std::function<void(const QUrl& url, NavigationCause cause, bool& cancel)>;

    explicit WebPage(QObject* parent);

    void setBeforeNavigate(BeforeNavigate handler);

    // The URL of the page shown: the last one committed, which a load that has only been asked
    // for does not change yet (url() already names the page asked for). Empty before the first page.
    QUrl shownUrl() const;

    // Runs one of the page's actions for the student (a key, a mouse button, the page's menu): the
    // step through the history or the reload that it starts is the student's navigation.
    void triggerForStudent(WebAction action);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    NavigationCause causeOf(const QUrl& url, NavigationType type, bool isMainFrame);
    void openHere(const QUrl& url, bool userInitiated);

    BeforeNavigate m_beforeNavigate;
    StudentNavigations m_studentNavigations;
    bool m_studentStep = false; // a history step or reload the student asked for, not seen yet
    // A script's request for a new window: one until a load ends; the load of its page, until the
    // event has seen it as the page's own navigation.
    bool m_scriptOpenedPage = false;
    std::optional<QUrl> m_scriptPageLoad;
};

} // namespace velnor
