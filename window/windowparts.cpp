/*
 * Builds the main window's parts in one constructor and wires them to each other and to the
 * window's handlers. The order of the lines carries the dependencies: parts are handed on as plain
 * pointers, so each must be made before those that take it. What concerns a single page is hooked
 * up later, when the browser pane emits started with that page. Many callbacks hold this, the
 * window or the course by reference, so those must still exist whenever one runs.
 */
#include "window/windowparts.h"

#include "browser/webpage.h"
#include "system/screenreaderstatus.h"
#include "viewer/codeview.h"
#include "viewer/fileviewer.h"
#include "window/announcements.h"
#include "window/browserpane.h"
#include "window/filenamelabel.h"
#include "window/findcontroller.h"
#include "window/hitcount.h"
#include "window/hitopener.h"
#include "window/messagepage.h"
#include "window/pagedialogs.h"
#include "window/panel.h"
#include "window/panelbutton.h"
#include "window/qttexts.h"
#include "window/readingview.h"
#include "window/report.h"
#include "window/runcontroller.h"
#include "window/searchoptions.h"
#include "window/searchpanel.h"
#include "window/sectionmenu.h"
#include "window/shownactions.h"
#include "window/tfmain.h"
#include "window/viewerescape.h"
#include "window/windoweffects.h"
#include "window/windowfocus.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QWebEngineView>

namespace velnor {

WindowParts::WindowParts(TfMain& window, const FormWidgets& c, Course& course) {
    // The written return type matters: without it the lambda would return a copy of the
    // HeldFolder. The window is asked at each call, so the folder is the one held at that moment.
    const auto courseFolder = [&window]() -> const HeldFolder& { return window.courseFolder(); };
    // Made first, because find and run below take viewer->fill().
    viewer = new FileViewer(c.richViewFile);
    viewerName = new FileNameLabel(c.Panel36);
    menu = new SectionMenu({c.pHome, c.pContents, c.pReferC, c.pBooks, c.pSamples, c.pSearch, c.pArhiva, c.pExit},
                           &window);

    searchPanel = new SearchPanel(c.pXSearch, c.eSearchedWorld, c.ListBox);
    QObject::connect(searchPanel, &SearchPanel::finished, &window, &TfMain::searchFinished);
    new HitCount(c.Panel24, c.btnOpenSelFile, searchPanel, c.ListBox);
    find = new FindController(
        {&window, c.webBrowser, c.richViewFile, viewer->fill(), c.pViewFile, c.pXSearch, c.eSearchedWorld});
    // Esc in the viewer: a compile under way stops first, then the find bar closes, then the
    // compiler's messages, then the viewer.
    run = new RunController({c.richViewFile, c.Panel37, viewer->fill(), c.pXSearch}, &course);
    // The steps read run and find through this when they are called, which relies on the struct
    // staying at its address; its copying is deleted.
    new ViewerEscape(&window, c.pViewFile,
                     {[this] { return run->stopCompile(); }, [this] { return find->closeFindBar(); },
                      [this] { return run->closeMessages(); },
                      [&window] {
                          window.btnCloseViewTopClick();
                          return true;
                      }});
    searchOptions = new SearchOptions(c.Panel24, searchPanel, find);

    // The event is raised from inside the browser, not from an event of ours: what escapes the
    // handler is reported here.
    browser = new BrowserPane(
        c.webBrowser, [&course] { return course.BaseFolder; }, courseFolder,
        [&window](const QUrl& url, NavigationCause cause, const QUrl& initiator, bool& cancel) {
            // cancel is passed on by reference, so what the window's handler sets reaches the
            // browser pane. Both addresses go as percent-encoded text: a space in a path arrives
            // as %20.
            runReported([&] {
                window.webBrowserBeforeNavigate2(url.toString(QUrl::FullyEncoded), cause,
                                                 initiator.toString(QUrl::FullyEncoded), cancel);
            });
        },
        &window);
    // find is made before browser, so it gets the message page here and not in its constructor.
    find->attachMessage(browser->messagePage());
    readingView = new ReadingView(c.webBrowser);
    QObject::connect(new ScreenReaderStatus(&window), &ScreenReaderStatus::changed, readingView,
                     &ReadingView::setScreenReader);
    pageDialogs = new PageDialogs(c.webBrowser, {c.pXSearch}, {c.btnExit, c.pExit});
    // pageDialogs and readingView are set by now, as the lambda needs them. The inner connections
    // have the page as sender and end with it, so a later page needs its own.
    QObject::connect(browser, &BrowserPane::started, &window, [this, &window](WebPage* page) {
        page->setDialogHost(pageDialogs);
        QObject::connect(page, &WebPage::documentBegan, pageDialogs, &PageDialogs::pageLeft);
        QObject::connect(page, &QWebEnginePage::urlChanged, &window,
                         [this](const QUrl& url) { backToHits.pageShown(url); });
        find->attachPage(page);
        readingView->attachPage(page);
    });
    // Connected after the lambda above: Qt calls slots in the order of connection, so browserReady
    // finds the page already attached to the dialogs, find and readingView.
    QObject::connect(browser, &BrowserPane::started, &window, &TfMain::browserReady);
    // backToHits is a member held by value; the opener, the page handler above and ShownActions
    // share this one object through its address.
    hits = new HitOpener({&course, courseFolder, c.pViewFile, c.pXSearch, c.richViewFile, c.webBrowser, viewer,
                          viewerName, run, find, searchPanel, browser, &backToHits},
                         &window);
    // The only part the struct deletes itself; the others are raw pointers that its destructor
    // leaves alone.
    effects = std::make_unique<WindowEffects>(
        WindowEffects::Parts{&window, c.Panel11, c.pXSearch, searchPanel, browser, hits});
    new BrowserKeys(&window, [&window](BrowserKeys::Action action) { window.browserKeyAction(action); });
    shown = new ShownActions({&window, &course, c.pXSearch, c.pViewFile, c.webBrowser, c.richViewFile, viewer,
                              searchPanel, browser, &backToHits, [&window] { window.showFindBar(); }});
    // The menus Qt gives the search word's box and the viewer speak Romanian with every other text.
    QCoreApplication::installTranslator(new QtTexts(&window));
    // Near the end because it takes parts made throughout; the announcements then need its
    // regions().
    focus = new WindowFocus({&window, c, menu, browser, run, find, pageDialogs, readingView});
    new Announcements({&window, c.webBrowser, c.ListBox, browser, focus->regions(), find, searchPanel});
}

// Defaulted here, where WindowEffects is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
WindowParts::~WindowParts() = default;

} // namespace velnor
