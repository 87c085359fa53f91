#include "browser/webpage.h"

#include <QWebEngineHistory>
#include <QWebEngineSettings>

namespace velnor {

WebPage::WebPage(QObject* parent) : QWebEnginePage(parent) {
    // Links with a scheme that the browser would hand to the desktop (mailto:) must meet the
    // before-navigation event like every other link.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
}

void WebPage::setBeforeNavigate(BeforeNavigate handler) {
    m_beforeNavigate = std::move(handler);
}

QUrl WebPage::shownUrl() const {
    const QWebEngineHistoryItem current = history()->currentItem();
    return current.isValid() ? current.url() : QUrl();
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool) {
    // Nobody listens yet: the window is still being built.
    if (!m_beforeNavigate) {
        return true;
    }
    // The same event for every navigation: ours and the page's, main frame and sub-frames.
    bool cancel = false;
    m_beforeNavigate(url, cancel);
    // The handler stopped it: the page shown stays.
    if (cancel) {
        return false;
    }
    // Everything else proceeds.
    return true;
}

} // namespace velnor
