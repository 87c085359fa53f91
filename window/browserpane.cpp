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

BrowserPane::BrowserPane(QWebEngineView* view, std::function<QString()> courseFolder,
                         WebPage::BeforeNavigate beforeNavigate, QObject* parent)
    : QObject(parent), m_view(view), m_message(new MessagePage(view)), m_courseFolder(std::move(courseFolder)),
      m_beforeNavigate(std::move(beforeNavigate)) {}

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
    m_page = new WebPage(m_view);
    m_page->setUrlRequestInterceptor(new CourseFilter(m_courseFolder, m_page));
    m_page->setBeforeNavigate(m_beforeNavigate);
    // A failed load leaves the page shown and the history as they were; the message page says why.
    m_page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    connect(m_page, &QWebEnginePage::loadingChanged, this, &BrowserPane::loadingChanged);
    connect(m_page, &QWebEnginePage::loadFinished, this, &BrowserPane::restorePlace);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status) { rendererDied(status); });
    m_view->setPage(m_page);
    m_view->show();
    if (std::exchange(m_focusWhenStarted, false)) {
        m_view->setFocus(Qt::OtherFocusReason);
    }
    emit started(m_page);
    if (!m_pending.isEmpty()) {
        m_view->load(QUrl(std::exchange(m_pending, QString())));
    }
}

void BrowserPane::load(const QString& url) {
    if (m_page == nullptr) {
        m_pending = url;
        return;
    }
    m_view->load(QUrl(url));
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
    m_page->runJavaScript(QString::fromLatin1(readPlaceScript), QWebEngineScript::ApplicationWorld,
                          [this, target](const QVariant& place) {
                              if (m_placeUrl == target) {
                                  m_place = place.toString();
                              }
                          });
    m_view->load(target);
}

void BrowserPane::restorePlace(bool ok) {
    const QUrl url = std::exchange(m_placeUrl, QUrl());
    const QString place = std::exchange(m_place, QString());
    if (url.isEmpty() || !ok || place.isEmpty() || url != m_page->url()) {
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

QString BrowserPane::shownUrl() const {
    return m_page != nullptr ? m_page->shownUrl().toString(QUrl::FullyEncoded) : QString();
}

// Seen on Qt WebEngine 6.4 with the engine's error pages off: a main-frame load reports its start,
// then its end; a failed one commits nothing (the page shown and the history stay), a cancelled or
// stopped one ends stopped with ERR_ABORTED, and one that a newer load replaces reports no end.
void BrowserPane::loadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        m_message->hide();
    } else if (needsMessage(info.status(), info.errorDomain(), info.errorCode())) {
        m_message->showMessage(failedLoadMessage(info.url(), info.errorCode(), info.errorString()));
    }
}

void BrowserPane::rendererDied(QWebEnginePage::RenderProcessTerminationStatus status) {
    // A renderer that ended of itself was not lost with a page on the screen.
    if (status == QWebEnginePage::NormalTerminationStatus) {
        return;
    }
    if (m_recovery.rendererDied() == RendererRecovery::Step::Message) {
        m_message->showMessage(rendererGoneMessage(m_page->shownUrl()));
        return;
    }
    // Reloaded once the engine has finished with the renderer that died.
    const QPointer<WebPage> page = m_page;
    QTimer::singleShot(0, this, [page] {
        if (page != nullptr) {
            page->triggerAction(QWebEnginePage::Reload);
        }
    });
}

} // namespace velnor
