// The browser's keys, its context menu, printing and zoom; Qt's menus of the text controls in Romanian.
#include "browser/webpage.h"
#include "browser/zoomsteps.h"
#include "viewer/fileviewer.h"
#include "window/browserpane.h"
#include "window/findcontroller.h"
#include "window/pagedialogs.h"
#include "window/pagemenu.h"
#include "window/printrunner.h"
#include "window/qttexts.h"
#include "window/report.h"
#include "window/searchpanel.h"
#include "window/tfmain.h"

#include <QCoreApplication>
#include <QMenu>
#include <QWebEngineView>

namespace velnor {

void TfMain::bindBrowserExtras() {
    // The event is raised from inside the browser, not from an event of ours: what escapes the
    // handler is reported here.
    m_browser = new BrowserPane(
        webBrowser, [this] { return m_course.BaseFolder; },
        [this](const QUrl& url, NavigationCause cause, const QUrl& initiator, bool& cancel) {
            runReported([&] {
                webBrowserBeforeNavigate2(url.toString(QUrl::FullyEncoded), cause,
                                          initiator.toString(QUrl::FullyEncoded), cancel);
            });
        },
        this);
    m_pageDialogs = new PageDialogs(webBrowser);
    connect(m_browser, &BrowserPane::started, this, [this](WebPage* page) {
        page->setDialogHost(m_pageDialogs);
        m_find->attachPage(page);
        emit browserReady();
    });
    new BrowserKeys(this, [this](BrowserKeys::Action action) { browserKeyAction(action); });
    m_printRunner = new PrintRunner(this);
    webBrowser->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(webBrowser, &QWidget::customContextMenuRequested, this, &TfMain::webBrowserContextMenu);
    // The menus Qt gives the search word's box and the viewer speak Romanian with every other text.
    QCoreApplication::installTranslator(new QtTexts(this));

    // A page may ask for the print dialog itself (window.print()): only while it is shown, and once
    // per origin (the course, or a stranger's site) for the run, so that a page asking again and
    // again, or reloading itself to ask again, cannot keep the dialog coming back.
    connect(webBrowser, &QWebEngineView::printRequested, this, [this] {
        if (!pXSearch->isVisible() && !pViewFile->isVisible() && m_browser->page()->takePrintTurn()) {
            m_printRunner->printPage(webBrowser);
        }
    });
}

void TfMain::browserKeyAction(BrowserKeys::Action action) {
    WebPage* page = m_browser->page();
    if (page == nullptr) {
        return; // nothing shown yet
    }
    switch (action) {
    case BrowserKeys::Action::Back:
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

void TfMain::zoomShown(double (*step)(double factor)) {
    if (pViewFile->isVisible()) {
        m_viewer->setZoom(step(m_viewer->zoom()));
    } else {
        webBrowser->setZoomFactor(step(webBrowser->zoomFactor()));
    }
}

void TfMain::printShown() {
    if (pViewFile->isVisible()) {
        m_printRunner->printText(richViewFile);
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
