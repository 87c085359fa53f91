#pragma once

#include "core/course.h"
#include "core/heldfolder.h"
#include "core/sections.h"
#include "links/linkrules.h"
#include "system/connectionprobe.h"
#include "viewer/codeview.h"
#include "window/backtohits.h"
#include "window/browserkeys.h"
#include "window/panel.h"

#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWebEngineView;

namespace velnor {

class Announcer;
class BrowserPane;
class FileViewer;
class FindController;
class FocusRegions;
class Label;
class PageDialogs;
class PrintRunner;
class ReadingView;
class FileNameLabel;
class RunController;
class ZoomNotice;
class SearchPanel;
class SearchOptions;
class SectionMenu;
class TabDetours;
class WebPage;

// The program's one window: every control and every handler. The controls are public members
// named as in the window's layout; the handlers are public so that code (and tests) can run them
// the way the window's events do.
class TfMain final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfMain)

public:
    // Builds every control, binds the handlers and lays the controls out; the window stays hidden.
    TfMain();
    ~TfMain() override;

    // Creates the one window in fMain, runs FormCreate (an exception that escapes it is shown and
    // the window is made all the same) and places the window centred on the primary screen, which
    // for a screen-sized window is its top-left corner. The window is not shown yet.
    static TfMain* createForm();

    // Whether the window stays above other windows (fsStayOnTop) or is a normal one (fsNormal).
    enum class FormStyle { StayOnTop, Normal };
    FormStyle formStyle() const;
    void setFormStyle(FormStyle style);

    // The course shown: its folder (BaseFolder, set once by InitBaseFolder) and the current
    // section's programs folder (ProgramsFolder, set by the menu).
    const Course& course() const { return m_course; }
    // The course folder itself, held open since InitBaseFolder: what a path below BaseFolder leads
    // to is judged against it, never against whatever bears its name later.
    const HeldFolder& courseFolder() const { return *m_courseFolder; }
    // The pages folder of the section last opened (PagesFolder).
    const QString& pagesFolder() const;

    // Start-up and exit.
    void FormCreate();
    void pExitClick();
    void InitBaseFolder();

    // Section menu.
    void pHomeClick();
    void pContentsClick();
    void pReferCClick();
    void pBooksClick();
    void pSearchClick();
    void pArhivaClick();

    // Hover highlighting of the menu.
    void pHomeMouseMove();
    void pContentsMouseMove();
    void pReferCMouseMove();
    void pBooksMouseMove();
    void pSamplesMouseMove();
    void pSearchMouseMove();
    void pArhivaMouseMove();
    void pExitMouseMove();
    void Panel4MouseMove();

    // Browser: loads a URL as given; the before-navigation event sees it first. Asked before the
    // browser has started, the URL waits for it.
    void NavigateTo(const QString& url);
    // Whether Qt WebEngine has started: it does once the window's first frame is on the screen.
    bool isBrowserReady() const;
    // The URL of the page shown, as the browser reports it (fully encoded); while the
    // before-navigation event runs it is still the page the navigation starts from.
    QString LocationURL() const;
    // Runs before every navigation with the target URL (fully encoded), who caused it and, for the
    // student's, the URL of the document they acted in. Setting cancel to true stops the
    // navigation; nothing ever sets it back to false.
    void webBrowserBeforeNavigate2(const QString& URL, NavigationCause cause, const QString& initiator, bool& Cancel);
    bool IsInternetConnected();
    QByteArray GetParamValue(const QString& text);
    // Puts a word into eSearchedWorld, shown as the viewer shows text, and keeps its bytes: the
    // search looks for these bytes for as long as the edit shows the word unchanged.
    void setSearchedWord(const QByteArray& word);
    // The bytes the search looks for: the kept word's, or the edit's text as UTF-8 once changed.
    QByteArray searchedWord() const;
    // What IsInternetConnected asks: the connection probe unless a test puts its own in place.
    void setInternetProbe(std::function<bool()> probe);

    // Search panel and viewer.
    void btnSearchClick();
    // Whether a search is under way; Esc, a menu item or closing the window stops it.
    bool isSearching() const;
    void btnOpenSelFileClick();
    void btnCloseViewTopClick();
    void btnOpenSelFileMouseDown();
    void btnOpenSelFileMouseUp();

    // Ctrl+F: the find bar over the page or the viewer shown, its word selected; on the search
    // panel the focus goes to eSearchedWorld instead.
    void showFindBar();
    // Browser keys and context menu: a key's action on what is shown (the page, or the viewer's
    // text while the viewer is open); the page's menu at a point of webBrowser.
    void browserKeyAction(BrowserKeys::Action action);
    void webBrowserContextMenu(const QPoint& pos);
    // Prints what is shown through the print dialog; nothing while the search panel covers the page.
    void printShown();

    // The controls, in creation order.
    Panel* Panel4;
    Panel* pExit;
    Panel* pContents;
    Panel* pHome;
    Panel* pBooks;
    Panel* pArhiva;
    Panel* pSamples;
    Panel* pReferC;
    Panel* pSearch;
    Panel* Panel21;
    Label* Label7;
    Panel* Panel22;
    Label* Label8;
    Label* Label9;
    Panel* Panel6;
    Panel* Panel2;
    Panel* Panel7;
    Label* Label1;
    Label* Label2;
    Label* Label3;
    Label* Label4;
    Label* Label5;
    Label* Label6;
    Panel* Panel8;
    Panel* Panel9;
    Panel* Panel10;
    Panel* Panel3;
    Panel* Panel1;
    QToolButton* btnExit;
    Panel* Panel11;
    QWebEngineView* webBrowser;
    Panel* pXSearch;
    QListWidget* ListBox;
    Panel* Panel5;
    QLineEdit* eSearchedWorld;
    Panel* Panel13;
    Panel* Panel14;
    Panel* Panel15;
    Panel* Panel16;
    Panel* Panel17;
    Panel* Panel18;
    QLabel* Image1;
    Panel* Panel19;
    QPushButton* btnSearch;
    Panel* Panel12;
    Panel* Panel20;
    Panel* Panel23;
    Panel* Panel24;
    Panel* btnOpenSelFile;
    Panel* pViewFile;
    Panel* Panel34;
    Panel* Panel35;
    Panel* Panel36;
    Panel* btnCloseViewTop;
    Panel* Panel37;
    Panel* btnCloseViewBot;
    CodeView* richViewFile;
    Panel* pViewFileTitle;

signals:
    // Qt WebEngine has started; webBrowser shows its page from now on.
    void browserReady();
    // The before-navigation event has decided a navigation to URL, cancelled or let go on, and its
    // effects are carried out (a box the rules showed has been answered).
    void navigationDecided(const QString& URL, bool cancelled);
    // A search has ended, its hits listed, or was stopped with the list left empty. A search that a
    // new one replaces does not end here.
    void searchFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Tab and Shift+Tab, with the painted buttons among the stops (TabDetours).
    bool focusNextPrevChild(bool next) override;

private:
    void makeControls(); // tfmain_controls.cpp
    void describeControls();
    // F6 and Shift+F6 between the menu, the content shown and the find bar or notice.
    void bindRegions();
    void bindHandlers();
    void stopSearch();
    bool searchWatch(QObject* watched, QEvent* event);
    // Carries one effect out; false only for a program that could not start (a box says why).
    bool carryOut(const LinkEffect& effect);
    void orderTabStops();
    void placeControls();
    void showViewerName(const QByteArray& path);
    void hideOverlays();
    // Hides both panels, sets the section's programs folder (if it sets one) and loads its start page.
    void openSection(Section which);
    // The search panel's keys (tfmain_search.cpp).
    void bindSearchKeys();
    bool listWatch(QObject* watched, QEvent* event);
    void bindBrowserExtras();
    // What a screen reader is told of changes beside the focus (tfmain_announce.cpp).
    void bindAnnouncements();
    // Shows a file of the course, opened as fd (the viewer's from now on), in the viewer; fromPage: a
    // lesson's "Editeaza si ruleaza", whose viewer closes back to the page, not to the search panel.
    void openInViewer(int fd, const QByteArray& path, bool fromPage);
    // The page's zoom, or the viewer's while it is shown, to step(the factor now).
    void zoomShown(double (*step)(double factor));

    Course m_course;
    std::shared_ptr<const HeldFolder> m_courseFolder;
    BrowserPane* m_browser;
    std::function<bool()> m_internetProbe = internetReachable;
    SectionMenu* m_menu;
    QVector<QWidget*> m_placed; // in the order of the window's layout table
    SearchPanel* m_searchPanel;
    SearchOptions* m_searchOptions;
    BackToHits m_backToHits;
    FileViewer* m_viewer;
    FileNameLabel* m_viewerName; // in the free room of Panel36, left of btnCloseViewTop
    FindController* m_find;
    PrintRunner* m_printRunner = nullptr;
    ZoomNotice* m_zoomNotice = nullptr;
    PageDialogs* m_pageDialogs = nullptr;
    FocusRegions* m_regions = nullptr;
    ReadingView* m_readingView = nullptr; // the page's text for a screen reader (F7)
    TabDetours* m_tabDetours = nullptr;
    RunController* m_run = nullptr;
    Announcer* m_announcer = nullptr;
    bool m_viewerFromPage = false;
};

// The one main window.
extern TfMain* fMain;

} // namespace velnor
