#include "browser/webpage.h"

#include <QAction>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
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

    QWebEngineScript watchNavigations;
    watchNavigations.setName(QStringLiteral("velnor-watch-navigations"));
    watchNavigations.setSourceCode(m_studentNavigations.script());
    watchNavigations.setInjectionPoint(QWebEngineScript::DocumentCreation);
    watchNavigations.setWorldId(QWebEngineScript::ApplicationWorld);
    watchNavigations.setRunsOnSubFrames(true);
    scripts().insert(watchNavigations);

    // Left alone, such a request would fail: the program has one browser, and no window is ever made.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
        openHere(request.requestedUrl(), request.isUserInitiated());
    });
    connect(this, &QWebEnginePage::loadFinished, this, [this] { m_scriptOpenedPage = false; });
}

void WebPage::setBeforeNavigate(BeforeNavigate handler) {
    m_beforeNavigate = std::move(handler);
}

QUrl WebPage::shownUrl() const {
    const QWebEngineHistoryItem current = history()->currentItem();
    return current.isValid() ? current.url() : QUrl();
}

void WebPage::triggerForStudent(WebAction action) {
    // A step with no page to go to starts no navigation, which would leave the mark for another.
    if ((action == Back || action == Forward || action == Reload) && this->action(action)->isEnabled()) {
        m_studentStep = true;
    }
    triggerAction(action);
}

void WebPage::openHere(const QUrl& url, bool userInitiated) {
    // A script calling window.open in a loop leads to its first page, not through them all.
    if (!userInitiated) {
        if (m_scriptOpenedPage) {
            return;
        }
        m_scriptOpenedPage = true;
    }
    // Loaded once the request is over: the student's click (a middle click, one on a
    // target="_blank" link) as the program opens a page, a script's request as the page's own.
    QMetaObject::invokeMethod(
        this,
        [this, url, userInitiated] {
            if (!userInitiated) {
                m_scriptPageLoad = url;
            }
            load(url);
        },
        Qt::QueuedConnection);
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    // Nobody listens yet: the window is still being built.
    if (!m_beforeNavigate) {
        return true;
    }
    // The same event for every navigation: ours and the page's, main frame and sub-frames.
    bool cancel = false;
    m_beforeNavigate(url, causeOf(url, type, isMainFrame), cancel);
    // The handler stopped it: the page shown stays.
    if (cancel) {
        return false;
    }
    // Everything else proceeds.
    return true;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                       const QString& sourceID) {
    if (m_studentNavigations.takeReport(message)) {
        return;
    }
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}

// Seen on Qt WebEngine 6.4: the program's loads come as Typed; a real click, Enter on a link,
// element.click(), a timer's location.href and a submit handler's location.href all as LinkClicked;
// a form sent as FormSubmitted, by the student or by form.submit(); a frame's source as Other
// (not the main frame); a refresh as Redirect. Only the reports of the page's navigate events
// tell the student's apart.
NavigationCause WebPage::causeOf(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (type == NavigationTypeTyped) {
        // The program's load of a page a script asked a new window for is that page's own.
        if (isMainFrame && m_scriptPageLoad.has_value()) {
            const bool script = *std::exchange(m_scriptPageLoad, std::nullopt) == url;
            return script ? NavigationCause::Page : NavigationCause::Program;
        }
        return NavigationCause::Program;
    }
    if ((type == NavigationTypeBackForward || type == NavigationTypeReload) && isMainFrame &&
        std::exchange(m_studentStep, false)) {
        return NavigationCause::Student;
    }
    return m_studentNavigations.take(url) ? NavigationCause::Student : NavigationCause::Page;
}

} // namespace velnor
