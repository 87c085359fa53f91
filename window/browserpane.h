#pragma once

#include "browser/rendererrecovery.h"
#include "browser/webpage.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QWebEngineLoadingInfo;
class QWebEngineView;
class QWindow;

namespace velnor {

class MessagePage;

// The embedded browser as the window uses it. Its page, which starts Qt WebEngine, is made once
// the window's first frame is on the screen, so that the window shows at once; a URL asked for
// before then loads when the page is there, the latest request winning. A page that cannot be
// opened, or whose renderer dies again soon after a reload, has the program's own message shown in
// its place (MessagePage) instead of the engine's error page.
class BrowserPane final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrowserPane)

public:
    // courseFolder: the course folder, as it stands when a request is made (the page's filter
    // keeps requests inside it). beforeNavigate: the before-navigation event of the page.
    BrowserPane(QWebEngineView* view, std::function<QString()> courseFolder, WebPage::BeforeNavigate beforeNavigate,
                QObject* parent);

    // The window that holds the view is shown: its first exposure starts the page.
    void watchWindow(QWindow* window);
    // Makes the page now, if it is not made yet.
    void start();

    // The page; nullptr until it is made.
    WebPage* page() const { return m_page; }
    // Loads a URL as given, now or once the page is there.
    void load(const QString& url);
    // Loads the page shown again (url, as shownUrl gives it) and puts the student back where they
    // were in it once it has loaded: the same scroll position and the same focused element.
    void loadAgainInPlace(const QString& url);
    // The focus to the page, now or once it is there.
    void takeFocus();
    // The URL of the page shown, fully encoded; empty before the first page.
    QString shownUrl() const;
    // The message shown in the page's place, when there is one; hidden otherwise.
    MessagePage* messagePage() const { return m_message; }

signals:
    // The page is made: Qt WebEngine has started.
    void started(WebPage* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void rendererDied(QWebEnginePage::RenderProcessTerminationStatus status);
    void restorePlace(bool ok);

    QWebEngineView* m_view;
    MessagePage* m_message;
    RendererRecovery m_recovery;
    std::function<QString()> m_courseFolder;
    WebPage::BeforeNavigate m_beforeNavigate;
    WebPage* m_page = nullptr;
    QString m_pending;
    bool m_startQueued = false;
    bool m_focusWhenStarted = false;
    // The URL of the page being loaded again in place (empty while none is) and where the student
    // was in it (placeScript's arguments), once read.
    QString m_place;
    QUrl m_placeUrl;
};

} // namespace velnor
