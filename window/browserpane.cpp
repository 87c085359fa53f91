#include "window/browserpane.h"

#include "browser/coursefilter.h"

#include <QEvent>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <QWindow>
#include <utility>

namespace velnor {

BrowserPane::BrowserPane(QWebEngineView* view, std::function<QString()> courseFolder,
                         WebPage::BeforeNavigate beforeNavigate, QObject* parent)
    : QObject(parent), m_view(view), m_courseFolder(std::move(courseFolder)),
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
    m_view->setPage(m_page);
    m_view->show();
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

QString BrowserPane::shownUrl() const {
    return m_page != nullptr ? m_page->shownUrl().toString(QUrl::FullyEncoded) : QString();
}

} // namespace velnor
