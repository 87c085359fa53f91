#pragma once

#include "browser/linkrules.h"
#include "browser/studentnavigations.h"

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

namespace velnor {

// The browser's page: before every navigation, the program's own loads and followed links, in
// the main frame and in sub-frames alike, it raises the before-navigation event with the target
// URL, who caused the navigation and a cancel flag that the handler may set to stop it.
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

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    NavigationCause causeOf(const QUrl& url, NavigationType type);

    BeforeNavigate m_beforeNavigate;
    StudentNavigations m_studentNavigations;
};

} // namespace velnor
