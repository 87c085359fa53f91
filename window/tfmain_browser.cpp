// The browser's keys, its context menu, printing and zoom; Qt's menus of the text controls in Romanian.
#include "browser/webpage.h"
#include "browser/zoomsteps.h"
#include "core/folders.h"
#include "viewer/fileviewer.h"
#include "window/browserpane.h"
#include "window/findcontroller.h"
#include "window/messagepage.h"
#include "window/pagedialogs.h"
#include "window/pagemenu.h"
#include "window/panel.h"
#include "window/printrunner.h"
#include "window/qttexts.h"
#include "window/readingview.h"
#include "window/report.h"
#include "window/screenreaderstatus.h"
#include "window/searchpanel.h"
#include "window/tfmain.h"
#include "window/zoomnotice.h"

#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>
#include <QWebEngineView>

namespace velnor {

void TfMain::bindBrowserExtras() {
    // The event is raised from inside the browser, not from an event of ours: what escapes the
    // handler is reported here.
    m_browser = new BrowserPane(
        webBrowser, [this] { return m_course.BaseFolder; }, [this]() -> const HeldFolder& { return courseFolder(); },
        [this](const QUrl& url, NavigationCause cause, const QUrl& initiator, bool& cancel) {
            runReported([&] {
                webBrowserBeforeNavigate2(url.toString(QUrl::FullyEncoded), cause,
                                          initiator.toString(QUrl::FullyEncoded), cancel);
            });
        },
        this);
    m_find->attachMessage(m_browser->messagePage());
    m_readingView = new ReadingView(webBrowser);
    connect(new ScreenReaderStatus(this), &ScreenReaderStatus::changed, m_readingView, &ReadingView::setScreenReader);
    m_pageDialogs = new PageDialogs(webBrowser, {pXSearch}, {btnExit, pExit});
    connect(m_browser, &BrowserPane::started, this, [this](WebPage* page) {
        page->setDialogHost(m_pageDialogs);
        connect(page, &WebPage::documentBegan, m_pageDialogs, &PageDialogs::pageLeft);
        connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) { m_backToHits.pageShown(url); });
        m_find->attachPage(page);
        m_readingView->attachPage(page);
        emit browserReady();
    });
    new BrowserKeys(this, [this](BrowserKeys::Action action) { browserKeyAction(action); });
    m_printRunner = new PrintRunner(this);
    m_zoomNotice = new ZoomNotice(this);
    webBrowser->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(webBrowser, &QWidget::customContextMenuRequested, this, &TfMain::webBrowserContextMenu);
    // The menus Qt gives the search word's box and the viewer speak Romanian with every other text.
    QCoreApplication::installTranslator(new QtTexts(this));

    // A page may ask for the print dialog itself (window.print()): only while it is shown; after the
    // student's own click (a lesson's print button) always, by itself once per document, so that a
    // page asking again and again cannot keep the dialog coming back.
    connect(webBrowser, &QWebEngineView::printRequested, this, [this] {
        m_browser->page()->printWhenAllowed([this] {
            if (!pXSearch->isVisible() && !pViewFile->isVisible()) {
                m_printRunner->printPage(webBrowser);
            }
        });
    });
}

void TfMain::browserKeyAction(BrowserKeys::Action action) {
    WebPage* page = m_browser->page();
    if (page == nullptr) {
        return; // nothing shown yet
    }
    switch (action) {
    case BrowserKeys::Action::Back:
        // From the program's message, back to the page under it; after a page hit, back to the
        // list of hits first.
        if (m_browser->backFromMessage()) {
            return;
        }
        // After a page hit, back to the list of hits first.
        switch (m_backToHits.back(page->shownUrl(), pXSearch->isVisible())) {
        case BackToHits::Step::ShowList:
            pXSearch->setVisible(true);
            m_searchPanel->focusList();
            return;
        case BackToHits::Step::HideListThenBack:
            pXSearch->setVisible(false);
            break;
        case BackToHits::Step::Back:
            break;
        }
        page->triggerForStudent(QWebEnginePage::Back);
        break;
    case BrowserKeys::Action::Forward:
        page->triggerForStudent(QWebEnginePage::Forward);
        break;
    case BrowserKeys::Action::Reload:
        page->triggerForStudent(QWebEnginePage::Reload);
        break;
    case BrowserKeys::Action::ZoomIn:
        zoomShown(&ZoomSteps::zoomIn);
        break;
    case BrowserKeys::Action::ZoomOut:
        zoomShown(&ZoomSteps::zoomOut);
        break;
    case BrowserKeys::Action::ZoomReset:
        zoomShown([](double) { return ZoomSteps::Normal; });
        break;
    case BrowserKeys::Action::Print:
        printShown();
        break;
    }
}

// A step zooms what is shown, and a notice tells the level reached.
void TfMain::zoomShown(double (*step)(double factor)) {
    if (pViewFile->isVisible()) {
        m_viewer->setZoom(step(m_viewer->zoom()));
        m_zoomNotice->showLevel(m_viewer->zoom(), richViewFile);
    } else {
        webBrowser->setZoomFactor(step(webBrowser->zoomFactor()));
        m_zoomNotice->showLevel(webBrowser->zoomFactor(), webBrowser);
    }
}

void TfMain::printShown() {
    if (pViewFile->isVisible()) {
        // A listing is headed by the file's path below the course folder, as the course names it.
        const QByteArray folder = bytesOfPath(m_course.BaseFolder) + '/';
        const QByteArray& path = m_viewer->path();
        m_printRunner->printText(richViewFile, m_viewer->fill(),
                                 path.startsWith(folder) ? path.mid(folder.size()) : path);
    } else if (!pXSearch->isVisible()) {
        m_printRunner->printPage(webBrowser);
    }
}

void TfMain::webBrowserContextMenu(const QPoint& pos) {
    if (m_browser->page() == nullptr) {
        return;
    }
    PageMenu::Extras extras;
    // "Inapoi" as Alt+Left: back to the list of hits first, after a page hit.
    extras.back = [this] { browserKeyAction(BrowserKeys::Action::Back); };
    extras.canGoBack = m_browser->page()->action(QWebEnginePage::Back)->isEnabled() ||
                       m_backToHits.showsList(m_browser->page()->shownUrl(), pXSearch->isVisible());
    extras.find = [this] { showFindBar(); };
    extras.print = [this] { printShown(); };
    extras.canPrint = !m_printRunner->busy();
    PageMenu::create(webBrowser, m_browser->page(), extras)->popup(webBrowser->mapToGlobal(pos));
}

} // namespace velnor
