#include "browser/webpage.h"

#include "browser/secretmark.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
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

// Qt WebEngine asks the beforeunload question as a confirm whose text is its own English one, which
// any page could pass to confirm() itself. Translated into a mark no page can know, the question
// is told from a page's confirm.
class BeforeUnloadMark final : public QTranslator {
public:
    BeforeUnloadMark() { m_mark = secretMark(QStringLiteral("velnor-beforeunload-")); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        return qstrcmp(context, "QWebEnginePage") == 0 && qstrcmp(sourceText, UnloadQuestion) == 0 ? m_mark : QString();
    }
    static constexpr const char* UnloadQuestion =
        "Are you sure you want to leave this page? Changes that you made may not be saved.";

private:
    QString m_mark;
};

// Installed once for the application, before any page can ask.
QString beforeUnloadMark() {
    static QPointer<BeforeUnloadMark> mark;
    if (mark == nullptr) {
        mark = new BeforeUnloadMark;
        mark->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(mark);
    }
    return QCoreApplication::translate("QWebEnginePage", BeforeUnloadMark::UnloadQuestion);
}

} // namespace

WebPage::WebPage(QObject* parent, QWebEngineProfile* profile)
    : QWebEnginePage(profile != nullptr ? profile : QWebEngineProfile::defaultProfile(), parent) {
    beforeUnloadMark();
    // Links with a scheme that the browser would hand to the desktop (mailto:) must meet the
    // before-navigation event like every other link.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    // Without it the engine refuses a step through the history from a course page to a web page
    // (ERR_NETWORK_ACCESS_DENIED). Local content is only ever the course's (the request filter
    // keeps every other local file out), and the course's pages are the teacher's.
    settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    settings()->setDefaultTextEncoding(QStringLiteral("windows-1250")); // undeclared pages, as the checker reads them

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

    QWebEngineScript readText;
    readText.setName(QStringLiteral("velnor-reading-text"));
    readText.setSourceCode(m_readingText.script());
    readText.setInjectionPoint(QWebEngineScript::DocumentReady);
    readText.setWorldId(QWebEngineScript::ApplicationWorld);
    readText.setRunsOnSubFrames(false);
    scripts().insert(readText);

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

void WebPage::followForStudent(const QUrl& url) {
    openHere(url, true);
}

void WebPage::setDialogHost(PageDialogHost* host) {
    m_dialogHost = host;
}

void WebPage::printWhenAllowed(std::function<void()> print) {
    // Asked of the document that prints, in a world of our own that its scripts cannot reach: the
    // student's activation, and the document's name (a new load's print may come before its report).
    runJavaScript(QStringLiteral("[navigator.userActivation.isActive, String(window.velnorDocument)]"),
                  QWebEngineScript::ApplicationWorld, [this, print = std::move(print)](const QVariant& answer) {
                      // No answer: the page is going (its callbacks are called empty as it is destroyed).
                      const QVariantList values = answer.toList();
                      if (values.size() != 2) {
                          return;
                      }
                      const quint64 document = qHash(values.at(1).toString());
                      if (m_dialogPolicy.takePrintTurn(document, values.at(0).toBool())) {
                          print();
                      }
                  });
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
    // target="_blank" link) as the student's navigation from the page shown, a script's request as
    // the page's own.
    QMetaObject::invokeMethod(
        this,
        [this, url, userInitiated, from = shownUrl()] {
            if (userInitiated) {
                m_studentPageLoad.emplace(url, from);
            } else {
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
    const Source source = sourceOf(url, type, isMainFrame);
    m_beforeNavigate(url, source.cause, source.initiator, cancel);
    // The handler stopped it: the page shown stays.
    if (cancel) {
        return false;
    }
    // Everything else proceeds.
    return true;
}

void WebPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                       const QString& sourceID) {
    if (m_readingText.takeReport(message)) {
        emit readingTextChanged();
        return;
    }
    switch (m_studentNavigations.takeReport(message)) {
    case StudentNavigations::Report::Document:
        emit documentBegan();
        return;
    case StudentNavigations::Report::Navigation:
        return;
    case StudentNavigations::Report::None:
        break;
    }
    QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}

PageDialogAnswer WebPage::answer(PageDialog dialog) {
    dialog.page = shownUrl();
    dialog.document = m_studentNavigations.documents();
    const PageDialogPolicy::Plan plan = m_dialogPolicy.plan(dialog);
    if (m_dialogHost == nullptr) {
        return {};
    }
    switch (plan.way) {
    case PageDialogPolicy::Way::Answer:
        return {plan.answer, {}};
    case PageDialogPolicy::Way::Notice:
        m_dialogHost->notice(dialog);
        return {plan.answer, {}};
    case PageDialogPolicy::Way::Ask:
        break;
    }
    bool silence = false;
    const PageDialogAnswer answer = m_dialogHost->ask(dialog, plan.offerSilence, silence);
    if (silence) {
        m_dialogPolicy.silence(dialog);
    }
    return answer;
}

void WebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg) {
    answer({PageDialog::Kind::Alert, securityOrigin, {}, msg, {}, 0});
}

bool WebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) {
    // Qt WebEngine asks the beforeunload question as a confirm, in a text only it can give.
    if (msg == beforeUnloadMark()) {
        return answer({PageDialog::Kind::BeforeUnload, securityOrigin, {}, {}, {}, 0}).accepted;
    }
    return answer({PageDialog::Kind::Confirm, securityOrigin, {}, msg, {}, 0}).accepted;
}

bool WebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                               QString* result) {
    const PageDialogAnswer given = answer({PageDialog::Kind::Prompt, securityOrigin, {}, msg, defaultValue, 0});
    if (given.accepted && result != nullptr) {
        *result = given.value;
    }
    return given.accepted;
}

// A study program has no use for uploads, and a stranger's page would get whatever the student picked.
QStringList WebPage::chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) {
    return {};
}

// Seen on Qt WebEngine 6.4: the program's loads come as Typed; a real click, Enter on a link,
// element.click(), a timer's location.href and a submit handler's location.href all as LinkClicked;
// a form sent as FormSubmitted, by the student or by form.submit(); a frame's source as Other
// (not the main frame); a refresh as Redirect. Only the reports of the page's navigate events
// tell the student's apart, and the document they acted in.
WebPage::Source WebPage::sourceOf(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (type == NavigationTypeTyped) {
        // The load of a page asked for as a new window: a script's is the page's own, the
        // student's is the student's, from the page they asked in.
        if (isMainFrame && m_scriptPageLoad.has_value()) {
            const bool script = *std::exchange(m_scriptPageLoad, std::nullopt) == url;
            return {script ? NavigationCause::Page : NavigationCause::Program, {}};
        }
        if (isMainFrame && m_studentPageLoad.has_value()) {
            const auto [asked, from] = *std::exchange(m_studentPageLoad, std::nullopt);
            if (asked == url) {
                return {NavigationCause::Student, from};
            }
        }
        return {NavigationCause::Program, {}};
    }
    if ((type == NavigationTypeBackForward || type == NavigationTypeReload) && isMainFrame &&
        std::exchange(m_studentStep, false)) {
        return {NavigationCause::Student, shownUrl()};
    }
    if (const std::optional<QUrl> from = m_studentNavigations.take(url)) {
        return {NavigationCause::Student, *from};
    }
    return {NavigationCause::Page, {}};
}

} // namespace velnor
