// The window's parts, made and wired together; Qt's menus of the text controls in Romanian.
#include "browser/webpage.h"
#include "viewer/codeview.h"
#include "viewer/fileviewer.h"
#include "window/browserpane.h"
#include "window/findcontroller.h"
#include "window/hitcount.h"
#include "window/hitopener.h"
#include "window/messagepage.h"
#include "window/pagedialogs.h"
#include "window/panel.h"
#include "window/qttexts.h"
#include "window/report.h"
#include "window/runcontroller.h"
#include "window/searchoptions.h"
#include "window/searchpanel.h"
#include "window/shownactions.h"
#include "window/tfmain.h"
#include "window/windoweffects.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QWebEngineView>

namespace velnor {

void TfMain::bindParts() {
    m_searchPanel = new SearchPanel(m_w.pXSearch, m_w.eSearchedWorld, m_w.ListBox);
    connect(m_searchPanel, &SearchPanel::finished, this, &TfMain::searchFinished);
    new HitCount(m_w.Panel24, m_w.btnOpenSelFile, m_searchPanel, m_w.ListBox);
    m_find = new FindController(
        {this, m_w.webBrowser, m_w.richViewFile, m_viewer->fill(), m_w.pViewFile, m_w.pXSearch, m_w.eSearchedWorld});
    // Esc in the viewer: a compile under way stops first, then the find bar closes, then the
    // compiler's messages, then the viewer.
    m_run = new RunController({m_w.richViewFile, m_w.Panel37, m_viewer->fill(), m_w.pXSearch}, &m_course);
    m_find->setViewerEscape([this] { return m_run->stopCompile(); });
    connect(m_find, &FindController::closeViewerRequested, this, [this] {
        if (!m_run->closeMessages()) {
            btnCloseViewTopClick();
        }
    });
    m_searchOptions = new SearchOptions(m_w.Panel24, m_searchPanel, m_find);

    // The event is raised from inside the browser, not from an event of ours: what escapes the
    // handler is reported here.
    m_browser = new BrowserPane(
        m_w.webBrowser, [this] { return m_course.BaseFolder; },
        [this]() -> const HeldFolder& { return courseFolder(); },
        [this](const QUrl& url, NavigationCause cause, const QUrl& initiator, bool& cancel) {
            runReported([&] {
                webBrowserBeforeNavigate2(url.toString(QUrl::FullyEncoded), cause,
                                          initiator.toString(QUrl::FullyEncoded), cancel);
            });
        },
        this);
    m_find->attachMessage(m_browser->messagePage());
    m_pageDialogs = new PageDialogs(m_w.webBrowser, {m_w.pXSearch}, {m_w.btnExit, m_w.pExit});
    connect(m_browser, &BrowserPane::started, this, [this](WebPage* page) {
        page->setDialogHost(m_pageDialogs);
        connect(page, &WebPage::documentBegan, m_pageDialogs, &PageDialogs::pageLeft);
        connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) { m_backToHits.pageShown(url); });
        m_find->attachPage(page);
        emit browserReady();
    });
    m_hits = new HitOpener({&m_course, [this]() -> const HeldFolder& { return courseFolder(); }, m_w.pViewFile,
                            m_w.pXSearch, m_w.richViewFile, m_w.webBrowser, m_viewer, m_viewerName, m_run, m_find,
                            m_searchPanel, m_browser, &m_backToHits},
                           this);
    m_windowEffects = std::make_unique<WindowEffects>(
        WindowEffects::Parts{this, m_w.Panel11, m_w.pXSearch, m_searchPanel, m_browser, m_hits});
    m_effects = m_windowEffects.get();
    new BrowserKeys(this, [this](BrowserKeys::Action action) { browserKeyAction(action); });
    m_shown = new ShownActions({this, &m_course, m_w.pXSearch, m_w.pViewFile, m_w.webBrowser, m_w.richViewFile,
                                m_viewer, m_searchPanel, m_browser, &m_backToHits, [this] { showFindBar(); }});
    // The menus Qt gives the search word's box and the viewer speak Romanian with every other text.
    QCoreApplication::installTranslator(new QtTexts(this));
}

void TfMain::browserKeyAction(BrowserKeys::Action action) {
    m_shown->act(action);
}

void TfMain::printShown() {
    m_shown->print();
}

} // namespace velnor
