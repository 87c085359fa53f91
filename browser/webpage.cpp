#include "browser/webpage.h"

#include <QWebEngineHistory>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace velnor {

namespace {

// Chromium follows javascript: and about: links itself, without acceptNavigationRequest, so the
// link rules never see them. They are stopped silently, as the rules stop a link that leads
// nowhere (whatever the script's text holds: the browser cannot ask first and run it after). A
// listener in its own world, out of the page's reach, cancels a click of any button on such a
// link, element.click() and Enter included, before the browser acts: the script does not run,
// the page stays. Navigations that a page's script makes itself are left alone.
const char* const StopScriptLinks = R"js(
(function () {
    function isLink(node) {
        return ((node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement) && node.hasAttribute('href')) ||
            (node instanceof SVGAElement && (node.hasAttribute('href') || node.hasAttribute('xlink:href')));
    }
    function scheme(link) {
        var href = link.getAttribute('href');
        if (href === null) {
            href = link.getAttribute('xlink:href');
        }
        try {
            return new URL(href, link.baseURI).protocol;
        } catch (e) {
            return '';
        }
    }
    function stop(event) {
        var link = event.composedPath().find(isLink);
        if (link) {
            var s = scheme(link);
            if (s === 'javascript:' || s === 'about:') {
                event.preventDefault();
            }
        }
    }
    window.addEventListener('click', stop, true);
    window.addEventListener('auxclick', stop, true);
})();
)js";

} // namespace

WebPage::WebPage(QObject* parent) : QWebEnginePage(parent) {
    // Links with a scheme that the browser would hand to the desktop (mailto:) must meet the
    // before-navigation event like every other link.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);

    QWebEngineScript stopScriptLinks;
    stopScriptLinks.setName(QStringLiteral("velnor-stop-script-links"));
    stopScriptLinks.setSourceCode(QString::fromLatin1(StopScriptLinks));
    stopScriptLinks.setInjectionPoint(QWebEngineScript::DocumentCreation);
    stopScriptLinks.setWorldId(QWebEngineScript::ApplicationWorld);
    stopScriptLinks.setRunsOnSubFrames(true);
    scripts().insert(stopScriptLinks);
}

void WebPage::setBeforeNavigate(BeforeNavigate handler) {
    m_beforeNavigate = std::move(handler);
}

QUrl WebPage::shownUrl() const {
    const QWebEngineHistoryItem current = history()->currentItem();
    return current.isValid() ? current.url() : QUrl();
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool) {
    // Nobody listens yet: the window is still being built.
    if (!m_beforeNavigate) {
        return true;
    }
    // The same event for every navigation: ours and the page's, main frame and sub-frames.
    bool cancel = false;
    m_beforeNavigate(url, causeOf(type), cancel);
    // The handler stopped it: the page shown stays.
    if (cancel) {
        return false;
    }
    // Everything else proceeds.
    return true;
}

NavigationCause WebPage::causeOf(NavigationType type) {
    switch (type) {
    case NavigationTypeTyped:
        // Only the program loads URLs as typed ones.
        return NavigationCause::Program;
    case NavigationTypeLinkClicked:
    case NavigationTypeFormSubmitted:
    case NavigationTypeBackForward:
    case NavigationTypeReload:
        return NavigationCause::Student;
    default:
        // A frame's source, a redirect, a refresh.
        return NavigationCause::Page;
    }
}

} // namespace velnor
