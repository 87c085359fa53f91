#include "window/browserpane.h"

#include "browser/coursefilter.h"
#include "browser/loadmessages.h"
#include "window/messagepage.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>
#include <utility>

namespace velnor {

BrowserPane::BrowserPane(QWebEngineView* view, std::function<QString()> baseFolder,
                         std::function<const HeldFolder&()> folder, WebPage::BeforeNavigate beforeNavigate,
                         QObject* parent)
    : QObject(parent), m_view(view), m_message(new MessagePage(view)), m_baseFolder(std::move(baseFolder)),
      m_folder(std::move(folder)), m_beforeNavigate(std::move(beforeNavigate)) {}

void BrowserPane::watchWindow(QWindow* window) {
    if (m_page == nullptr && window != nullptr) {
        window->installEventFilter(this);
    }
}

bool BrowserPane::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWindow*>(watched);
    if (window != nullptr && event->type() == QEvent::Expose && window->isExposed()) {
        window->removeEventFilter(this);
        if (!m_startQueued) {
            // Queued behind the paint that this exposure brings.
            m_startQueued = true;
            QTimer::singleShot(0, this, &BrowserPane::start);
        }
    }
    return QObject::eventFilter(watched, event);
}

void BrowserPane::start() {
    if (m_page != nullptr) {
        return;
    }
    m_page = new WebPage(m_view, m_profile);
    m_page->setUrlRequestInterceptor(new CourseFilter(m_baseFolder, m_folder, m_page));
    m_page->setBeforeNavigate(m_beforeNavigate);
    // A failed load leaves the page shown and the history as they were; the message page says why.
    m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &BrowserPane::loadingChanged);
    connect(m_page, &QWebEnginePage::loadFinished, this, &BrowserPane::restorePlace);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) { rendererDied(status); });
    m_watchdog = new RendererWatchdog(m_page);
    connect(m_watchdog, &RendererWatchdog::rendererKilled, this, [this] { m_hungKilled = true; });
    m_view->setPage(m_page);
    m_view->show();
    if (std::exchange(m_focusWhenStarted, false)) {
        m_view->setFocus(Qt::OtherFocusReason);
    }
    emit started(m_page);
    if (!m_pending.isEmpty()) {
        loadNow(std::exchange(m_pending, QString()));
    }
}

void BrowserPane::load(const QString& url) {
    if (m_page == nullptr) {
        m_pending = url;
        return;
    }
    loadNow(url);
}

void BrowserPane::loadNow(const QString& url) {
    m_asked = url;
    m_view->load(QUrl(url));
    // Unless the load already ended inside load() (the link rules may decide there).
    if (!m_asked.isEmpty()) {
        m_watchdog->loadAsked();
    }
}

namespace {

// The scroll position and the focused element of a page, as the arguments of placeScript: the path
// of child indexes from the root element down to the element, or null when nothing has the focus.
const char* const readPlaceScript = R"((function () {
    let path = null;
    const focused = document.activeElement;
    if (focused && focused !== document.body && focused !== document.documentElement) {
        path = [];
        for (let e = focused; e.parentElement; e = e.parentElement) {
            path.unshift(Array.prototype.indexOf.call(e.parentElement.children, e));
        }
    }
    return JSON.stringify([window.scrollX, window.scrollY, path]);
})())";

// Puts the focus and the scroll back (the page's own scripts never see this world's).
const char* const placeScript = R"((function (x, y, path) {
    if (path) {
        let e = document.documentElement;
        for (const i of path) {
            e = e ? e.children[i] : null;
        }
        if (e && e.focus) {
            e.focus({preventScroll: true});
        }
    }
    window.scrollTo(x, y);
}))";

} // namespace

void BrowserPane::loadAgainInPlace(const QString& url) {
    if (m_page == nullptr) {
        load(url);
        return;
    }
    // The script reaches the page before the load replaces it: both go to its renderer in order.
    const QUrl target(url);
    m_placeUrl = target;
    m_place.clear();
    m_placeRead = false;
    m_placeLoaded = false;
    m_page->runJavaScript(QString::fromLatin1(readPlaceScript), QWebEngineScript::ApplicationWorld,
                          [this, target](const QVariant& place) {
                              if (m_placeUrl != target) {
                                  return;
                              }
                              m_place = place.toString();
                              m_placeRead = true;
                              // The answer may come back after the page has loaded again.
                              if (m_placeLoaded) {
                                  putPlaceBack();
                              }
                          });
    m_view->load(target);
}

void BrowserPane::restorePlace(bool ok) {
    if (m_placeUrl.isEmpty()) {
        return;
    }
    if (!ok || m_placeUrl != m_page->url()) {
        m_placeUrl.clear();
        m_place.clear();
        return;
    }
    m_placeLoaded = true;
    if (m_placeRead) {
        putPlaceBack();
    }
}

void BrowserPane::putPlaceBack() {
    m_placeUrl.clear();
    const QString place = std::exchange(m_place, QString());
    if (place.isEmpty()) {
        return;
    }
    m_page->runJavaScript(QStringLiteral("%1.apply(null, %2)").arg(QString::fromLatin1(placeScript), place),
                          QWebEngineScript::ApplicationWorld);
}

void BrowserPane::takeFocus() {
    if (m_page == nullptr) {
        m_focusWhenStarted = true;
        return;
    }
    m_view->setFocus(Qt::OtherFocusReason);
}

bool BrowserPane::backFromMessage() {
    if (m_message->isHidden()) {
        return false;
    }
    // Nothing stands under a message about the first page: it stays.
    if (m_page == nullptr || m_page->shownUrl().isEmpty()) {
        return true;
    }
    if (m_page->renderProcessPid() <= 0) {
        m_page->triggerForStudent(QWebEnginePage::Reload);
        return true;
    }
    const bool hadFocus = m_message->hasFocus();
    m_message->hide();
    if (hadFocus) {
        m_view->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

QString BrowserPane::shownUrl() const {
    return m_page != nullptr ? m_page->shownUrl().toString(QUrl::FullyEncoded) : QString();
}

// Seen on Qt WebEngine 6.4 with the engine's error pages off: a main-frame load reports its start,
// then its end; a failed one commits nothing (the page shown and the history stay), a cancelled or
// stopped one ends stopped with ERR_ABORTED, and one that a newer load replaces reports no end.
void BrowserPane::loadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        m_message->hide();
        return;
    }
    m_asked.clear();
    m_watchdog->loadEnded();
    if (!m_replacing && needsMessage(info.status(), info.errorDomain(), info.errorCode())) {
        m_message->showMessage(failedLoadMessage(info.url(), info.errorCode(), info.errorString()));
    }
}

void BrowserPane::rendererDied(QWebEnginePage::RenderProcessTerminationStatus status) {
    // A renderer that ended of itself was not lost with a page on the screen.
    if (status == QWebEnginePage::NormalTerminationStatus) {
        return;
    }
    // One replaced for not answering is not held against the page: the student asked for another.
    const bool hung = std::exchange(m_hungKilled, false);
    if (!hung && m_recovery.rendererDied() == RendererRecovery::Step::Message) {
        m_message->showMessage(rendererGoneMessage(m_page->shownUrl()));
        return;
    }
    // Once the engine has finished with the renderer that died: the page the program asked for,
    // when its load had not ended, else the page shown again. The load the death ends fails
    // meanwhile, with no message.
    m_replacing = true;
    QTimer::singleShot(0, this, [this, page = QPointer<WebPage>(m_page), asked = m_asked] {
        m_replacing = false;
        if (page == nullptr) {
            return;
        }
        if (!asked.isEmpty()) {
            loadNow(asked);
        } else {
            page->triggerAction(QWebEnginePage::Reload);
        }
    });
}

} // namespace velnor
