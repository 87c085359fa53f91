#pragma once

#include "browser/rendererrecovery.h"
#include "browser/rendererwatchdog.h"
#include "browser/webpage.h"
#include "core/heldfolder.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;
class QWindow;

namespace velnor {

class MessagePage;

// The embedded browser as the window uses it. Its page, which starts Qt WebEngine, is made once
// the window's first frame is on the screen, so that the window shows at once; a URL asked for
// before then loads when the page is there, the latest request winning. A page that cannot be
// opened, or whose renderer dies again soon after a reload, has the program's own message shown in
// its place (MessagePage) instead of the engine's error page. A renderer that does not answer while
// a load the program asked for waits (a page that runs a script without end) is replaced as a dead
// one is, and the page asked for is loaded in the new one.
class BrowserPane final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrowserPane)

public:
    // baseFolder and folder: the course folder's name and the folder held from start, as they
    // stand when a request is made (the page's filter keeps requests inside it). beforeNavigate:
    // the before-navigation event of the page.
    BrowserPane(QWebEngineView* view, std::function<QString()> baseFolder, std::function<const HeldFolder&()> folder,
                WebPage::BeforeNavigate beforeNavigate, QObject* parent);

    // The window that holds the view is shown: its first exposure starts the page.
    void watchWindow(QWindow* window);
    // Makes the page now, if it is not made yet.
    void start();
    // The profile the page is made in (before it is made); nullptr: Qt WebEngine's default one.
    void setProfile(QWebEngineProfile* profile) { m_profile = profile; }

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
    // Back from the message, while one is shown: the message is no page of the history, so the page
    // before it is the one it stands over, shown again (loaded again when its renderer died). False
    // when no message is shown: the step is the history's.
    bool backFromMessage();

signals:
    // The page is made: Qt WebEngine has started.
    void started(WebPage* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadingChanged(const QWebEngineLoadingInfo& info);
    void rendererDied(QWebEnginePage::RenderProcessTerminationStatus status);
    // Loads url in the page that is there, watching its renderer while the load waits.
    void loadNow(const QString& url);
    void restorePlace(bool ok);
    // The place read before the load, put back in the page loaded again.
    void putPlaceBack();

    QWebEngineView* m_view;
    MessagePage* m_message;
    RendererRecovery m_recovery;
    std::function<QString()> m_baseFolder;
    std::function<const HeldFolder&()> m_folder;
    WebPage::BeforeNavigate m_beforeNavigate;
    WebPage* m_page = nullptr;
    QWebEngineProfile* m_profile = nullptr;
    RendererWatchdog* m_watchdog = nullptr;
    QString m_pending;
    QString m_asked;           // the program's load that has not ended yet
    bool m_hungKilled = false; // the renderer that dies next was killed for not answering
    bool m_replacing = false;  // a page is to be loaded in a new renderer: the failed load says nothing
    bool m_startQueued = false;
    bool m_focusWhenStarted = false;
    // The URL of the page being loaded again in place (empty while none is) and where the student
    // was in it (placeScript's arguments), once read.
    QString m_place;
    QUrl m_placeUrl;
    bool m_placeRead = false;   // the place's answer has come
    bool m_placeLoaded = false; // the page has loaded again
};

} // namespace velnor
