#pragma once

#include "core/course.h"
#include "core/heldfolder.h"
#include "core/sections.h"
#include "links/effectcarrier.h"
#include "links/linkrules.h"
#include "system/connectionprobe.h"
#include "window/browserkeys.h"
#include "window/formwidgets.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace velnor {

class SearchKeys;
class StudentPlace;
class TabDetours;
struct WindowParts;

// The program's one window: every handler by its name, each calling the parts that carry it out.
// The controls are the placement table's (FormWidgets), each handed to the parts that work on it;
// the handlers are public so that code (and tests) can run them the way the window's events do.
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
    // The student's place kept between runs; nullptr until FormCreate has the course folder.
    StudentPlace* studentPlace() const { return m_place; }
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
    // What IsInternetConnected asks: the connection probe unless a test puts its own in place.
    void setInternetProbe(std::function<bool()> probe);
    // Who carries the link rules' effects out: the window's own (WindowEffects; nullptr puts it
    // back), or a test's that records them.
    EffectCarrier* effectCarrier() const { return m_effects; }
    void setEffectCarrier(EffectCarrier* carrier);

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
    // A browser key's action on what is shown (the page, or the viewer's text while the viewer is open).
    void browserKeyAction(BrowserKeys::Action action);
    // Prints what is shown through the print dialog; nothing while the search panel covers the page.
    void printShown();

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
    // Tab and Shift+Tab, with the painted buttons among the stops (TabDetours).
    bool focusNextPrevChild(bool next) override;

private:
    void bindHandlers();
    void placeControls();
    void hideOverlays();
    // Hides both panels, sets the section's programs folder (if it sets one) and loads its start page.
    void openSection(Section which);

    Course m_course;
    std::shared_ptr<const HeldFolder> m_courseFolder;
    FormWidgets m_w;
    std::function<bool()> m_internetProbe = internetReachable;
    std::unique_ptr<WindowParts> m_parts;
    EffectCarrier* m_effects = nullptr;
    SearchKeys* m_searchKeys = nullptr;
    TabDetours* m_tabDetours = nullptr;
    StudentPlace* m_place = nullptr;
};

// The one main window.
extern TfMain* fMain;

} // namespace velnor
