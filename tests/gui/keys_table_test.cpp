// Every key of the README's key table, pressed through the window system (QTest on the window's
// QWindow, which hands the key to Qt as the platform plugin does) from each region where it
// applies, on a desktop with a window manager; a row of the table with no case here fails. Also
// where the focus goes after the keys that open something (a page hit, a list with no current item)
// and the student's place in a page that a program link requests again.
#include "gui/guitest.h"
#include "gui/keytable.h"
#include "gui/webserver.h"
#include "run/coderun.h"
#include "system/connectionprobe.h"
#include "viewer/textfill.h"
#include "window/findbar.h"
#include "window/printrunner.h"
#include "window/readingview.h"
#include "window/runcontroller.h"
#include "window/runmessages.h"
#include "window/studentplace.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <functional>
#include <map>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Null when no widget of the program holds the focus, for instance while its window is not the
// active one; the predicates polled by waitUntil may therefore meet null between two events.
QWidget* focused() {
    return QApplication::focusWidget();
}

// Names the holder of the focus for a failure message, as its class and object name, or "-" for
// none. Google Test evaluates what is streamed after an assertion when that assertion fails, so
// the name is the focus at the end of the wait, not at its start.
std::string focusedName() {
    return focused() == nullptr
               ? std::string("-")
               : (focused()->metaObject()->className() + (" " + focused()->objectName())).toStdString();
}

// The web view hands its focus to an inner widget, so the test is on ancestry and not on equality
// with webBrowser. The search panel and the viewer must both be hidden as well: with either shown
// this stays false, and a wait for it runs to its timeout.
bool pageFocused() {
    return focused() != nullptr && form().webBrowser->isAncestorOf(focused()) && !form().pXSearch->isVisible() &&
           !form().pViewFile->isVisible();
}

// True for a control inside Panel4, whichever entry it is; a widget is not its own ancestor, so
// the focus on Panel4 itself would not count.
bool menuFocused() {
    return focused() != nullptr && form().Panel4->isAncestorOf(focused());
}

QString shownFile() {
    return fMain->LocationURL().section(QLatin1Char('/'), -1);
}

QWebEnginePage* page() {
    return form().webBrowser->page();
}

// The id of the element that has the focus inside the page, which Qt's focusWidget cannot tell.
// With no element focused the browser reports the body, so a page whose body has no id answers
// with an empty string.
QString activeId() {
    return evaluate(page(), QStringLiteral("document.activeElement ? document.activeElement.id : ''")).toString();
}

// The page handles a key in its own process: its focused element is asked again, each answer an
// event, until it is the one with this id (a bounded number of times).
bool activeBecomes(const QString& id) {
    // Declared outside the loop so that the failure message can name the last id the page
    // answered.
    QString now;
    for (int asked = 0; asked < 200; ++asked) {
        now = activeId();
        if (now == id) {
            return true;
        }
    }
    // Not fatal: the case goes on, and the false returned lets the caller's own EXPECT add the
    // line at which it happened.
    ADD_FAILURE() << "the focused element is \"" << now.toStdString() << "\", not \"" << id.toStdString() << '"';
    return false;
}

// The window may hold more than one find bar, for the page and for the viewer, so the visible one
// is looked for anew at each call. Null when none is shown, which is also how the cases learn that
// Esc has closed it.
FindBar* shownFindBar() {
    for (FindBar* bar : fMain->findChildren<FindBar*>()) {
        if (bar->isVisible()) {
            return bar;
        }
    }
    return nullptr;
}

// The count as the student reads it, such as "2 din 3", recognised by its wording among the bar's
// labels. Empty when there is no bar or no count yet, so a comparison polled by waitUntil is
// simply false until the count appears.
QString findCount() {
    FindBar* bar = shownFindBar();
    if (bar == nullptr) {
        return {};
    }
    for (const QLabel* label : bar->findChildren<QLabel*>()) {
        if (label->text().contains(QLatin1String(" din "))) {
            return label->text();
        }
    }
    return {};
}

// Looks for the two kinds of dialog that these keys open, printing and input; menus and message
// boxes are passed over. Closed dialogs may still be among the top-level widgets, hence the
// visibility test.
QWidget* shownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() &&
            (qobject_cast<QPrintDialog*>(widget) != nullptr || qobject_cast<QInputDialog*>(widget) != nullptr)) {
            return widget;
        }
    }
    return nullptr;
}

// The focus comes back to the window once a dialog or a popup has gone.
void windowActive() {
    // Keys go through the window system, so one pressed before the focus is back would miss the
    // window. A fatal assertion in a helper like this one leaves the helper alone: the case that
    // called it still runs on.
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::focusWindow() == fMain->windowHandle(); }))
        << "the window did not get the focus back";
}

// Loads a page of the course and waits for it, the page focused.
void openPage(const QString& file) {
    // Made before NavigateTo, because the watcher counts loads from its construction on and a
    // quick load could otherwise finish unseen.
    LoadWatcher loaded(page());
    fMain->NavigateTo(QStringLiteral("file://%1/info/%2").arg(fMain->course().BaseFolder, file));
    ASSERT_TRUE(loaded.wait());
    form().webBrowser->setFocus();
    // Holds only with no panel over the page, so callers go through home() before they open
    // another page.
    ASSERT_TRUE(waitUntil(pageFocused));
}

// The home page shown and focused, no panel over it.
void home() {
    // Comes first because a case just ended may have closed a dialog or a popup, and the Esc below
    // needs the window to have the focus.
    windowActive();
    // Esc is sent only when a bar is there to take it; otherwise it would act on whatever lies
    // beneath, such as the viewer.
    if (shownFindBar() != nullptr) {
        pressKey(Qt::Key_Escape, Qt::NoModifier);
    }
    // The viewer goes before the search panel: leaving the viewer by Esc brings the student back
    // to the panel and its list, as the Esc row checks, so the panel is hidden after that and not
    // before.
    fMain->btnCloseViewTopClick();
    form().pXSearch->setVisible(false);
    openPage(QStringLiteral("txHome.htm"));
}

// The search panel shown with the hits of a word searched by Enter in its box; the focus on the list.
void searched(const QString& word) {
    // Puts aside whatever the previous case left open. It hides the search panel too, which is why
    // the panel is shown again next, before its box is given the focus: a hidden control cannot
    // take it at once.
    home();
    form().pXSearch->setVisible(true);
    form().eSearchedWorld->setText(word);
    form().eSearchedWorld->setFocus();
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForSearchEnd());
}

// The first row whose text ends with the given name, so the cases do not depend on the order in
// which the search lists its hits. It gives -1 when there is none, and setCurrentRow(-1) leaves
// the list without a current item.
int rowOf(const QString& fileEnd) {
    for (int i = 0; i < form().ListBox->count(); ++i) {
        if (form().ListBox->item(i)->text().endsWith(fileEnd)) {
            return i;
        }
    }
    return -1;
}

// A file of the list opened in the viewer by Enter; the focus in its text.
void viewing(const QString& fileEnd) {
    // The file asked for must hold this word and be one that opens in the viewer: sursa.c or
    // alta.c. The third hit, pagina.htm, opens in the page instead.
    searched(QStringLiteral("cuvcomun"));
    form().ListBox->setCurrentRow(rowOf(fileEnd));
    pressKey(Qt::Key_Return);
    // Checked without a wait, as the viewer is expected to be up once the key is delivered; its
    // text may follow later, which is what the next line waits for. That wait ends when the word
    // appears, not necessarily when the whole file is in.
    ASSERT_TRUE(form().pViewFile->isVisible());
    ASSERT_TRUE(waitUntil([] { return form().richViewFile->toPlainText().contains(QLatin1String("cuvcomun")); }));
    form().richViewFile->setFocus();
}

// The one file that holds a word opened in the viewer by Enter; the focus in its text.
void viewingOnly(const QString& word) {
    // The word must be in one file of the course, since row 0 is opened without a look at its
    // name: "cuvgresit" leads to gresit.c and "cuvmare" to mare.c.
    searched(word);
    form().ListBox->setCurrentRow(0);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(form().pViewFile->isVisible());
    // The text is put in bit by bit by this child of the viewer. The cases that come here compile,
    // save or print, so they wait for the end of the filling; a minute is allowed because mare.c
    // has 150000 lines.
    auto* fill = form().richViewFile->findChild<TextFill*>();
    ASSERT_TRUE(waitUntil([fill] { return !fill->isRunning(); }, 60000));
    form().richViewFile->setFocus();
}

RunController* runController() {
    return form().richViewFile->findChild<RunController*>();
}

// F9 in the viewer, and the compile's end (it may end while the key is still being delivered).
void compiledByF9() {
    QSignalSpy compiled(runController()->run(), &CodeRun::compiled);
    pressKey(Qt::Key_F9);
    // QSignalSpy::wait answers only for a signal that comes after it is called. A compile that
    // ended during the key press is already in the spy, so that is looked at first; waiting alone
    // would then run for the full minute and fail.
    ASSERT_TRUE(!compiled.isEmpty() || compiled.wait(60000)) << "F9 compiled nothing";
}

// F6 (Shift+F6 when backward) from the focus as it is: the focus lands where `there` says.
void region(bool backward, const std::function<bool()>& there, const char* what) {
    // Starts from wherever the focus is, so successive calls form a walk: each relies on the place
    // the one before it reached, and one wrong step usually shows in the messages of the next ones
    // too.
    pressKey(Qt::Key_F6, backward ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_TRUE(waitUntil(there)) << (backward ? "Shift+F6 to " : "F6 to ") << what << "; the focus on "
                                  << focusedName();
}

// The size on entry must be the default one, because Ctrl+0 is expected to return to exactly that
// value. The steps are checked by direction alone, so their width may change without touching
// this.
void zoomSteps(const std::function<double()>& size, const char* where) {
    const double normal = size();
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return size() > normal; })) << "Ctrl+plus, " << where;
    pressKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return size() == normal; })) << "Ctrl+0, " << where;
    pressKey(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return size() < normal; })) << "Ctrl+minus, " << where;
    // Besides being checked, this second reset leaves the size as it was found for the cases that
    // share the window.
    pressKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return size() == normal; })) << "Ctrl+0, " << where;
}

// F3, Shift+F3, Enter and Shift+Enter in the find bar over what is shown, the word typed there.
void findSteps(const char* where) {
    pressKey(Qt::Key_F, Qt::ControlModifier);
    // Waits for the focus to be inside the bar and not just for the bar to show, since the typed
    // word goes to whatever holds the focus.
    ASSERT_TRUE(waitUntil([] { return shownFindBar() != nullptr && shownFindBar()->isAncestorOf(focused()); }))
        << where;
    typeInWindow(QStringLiteral("cuvcomun"));
    EXPECT_TRUE(waitUntil([] { return findCount() == QLatin1String("1 din 3"); }))
        << where << ": " << findCount().toStdString();
    // What is shown must hold the word three times. From "1 din 3" the four steps read 2, 1, 2, 1:
    // each key moves by one hit from where the previous key stopped, and none of them goes round
    // past an end.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* count;
    } steps[] = {{Qt::Key_F3, Qt::NoModifier, "2 din 3"},
                 {Qt::Key_F3, Qt::ShiftModifier, "1 din 3"},
                 {Qt::Key_Return, Qt::NoModifier, "2 din 3"},
                 {Qt::Key_Return, Qt::ShiftModifier, "1 din 3"}};
    for (const auto& step : steps) {
        pressKey(static_cast<Qt::Key>(step.key), step.modifiers);
        EXPECT_TRUE(waitUntil([&] { return findCount() == QLatin1String(step.count); }))
            << where << ", " << QKeySequence(step.key | step.modifiers).toString().toStdString() << ": "
            << findCount().toStdString();
    }
}

// A dialog opened by a key, seen and closed.
void dialogByKey(int k, const QString& title, const char* where) {
    pressKey(static_cast<Qt::Key>(k), Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([] { return shownDialog() != nullptr; })) << where;
    QWidget* dialog = shownDialog();
    EXPECT_EQ(dialog->windowTitle(), title) << where;
    // The dialog is known here as a plain widget, so its reject slot is called by name. It closes
    // as if cancelled: nothing is printed and no line is jumped to.
    QMetaObject::invokeMethod(dialog, "reject");
    EXPECT_TRUE(waitUntil([] { return shownDialog() == nullptr; })) << where;
}

// The cases count on these contents. "cuvcomun" is in three files, so the list has rows 0 to 2,
// and it occurs three times in both pagina.htm and sursa.c, which gives "1 din 3". Putting the
// word into another page or source would break the list cases and the find bar cases together.
std::unique_ptr<CourseFolder> makeKeysCourse() {
    auto course = std::make_unique<CourseFolder>();
    course->writeStartPages();
    // One block stands above the "lipsa" link and one below it. The first puts the link some 3000
    // pixels down; the second leaves room to scroll further past it.
    const QString tall = QStringLiteral("<div style=\"height:3000px\"></div>");
    // The links come in the order unu, doi, lipsa, dupa, and the Tab cases name them by id in that
    // order. No lipsa.EXE is written to the course, so following that link leads to the missing
    // program's box.
    course->writePage(QStringLiteral("info/txHome.htm"), QStringLiteral("txHome.htm"),
                      QStringLiteral("<p><a id=\"unu\" href=\"pagina.htm\">unu</a></p>"
                                     "<p><a id=\"doi\" href=\"pagina.htm\">doi</a></p>") +
                          tall +
                          QStringLiteral("<p><a id=\"lipsa\" href=\"lipsa.EXE\">program lipsa</a> "
                                         "<a id=\"dupa\" href=\"pagina.htm\">dupa</a></p>") +
                          tall);
    course->writePage(QStringLiteral("info/pagina.htm"), QStringLiteral("pagina.htm"),
                      QStringLiteral("<h1>cuvcomun</h1><p>cuvcomun</p><p>cuvcomun</p>"));
    course->write(QStringLiteral("progs/sursa.c"),
                  "/* cuvcomun */\nint a;\n/* cuvcomun */\nint b;\n/* cuvcomun */\nint main(void) { return 0; }\n");
    course->write(QStringLiteral("progs/alta.c"), "/* cuvcomun */\n");
    // Two mistakes on purpose, a missing semicolon after "int x = 1" and an undeclared y: the F8
    // case needs at least two messages to step between.
    course->write(QStringLiteral("progs/gresit.c"), "/* cuvgresit */\nint main(void) {\n    int x = 1\n"
                                                    "    return y;\n}\n");
    QByteArray large = "/* cuvmare */\n";
    for (int line = 2; line <= 150000; ++line) {
        large += "    total += valoare(" + QByteArray::number(line) + ");\n";
    }
    course->write(QStringLiteral("progs/mare.c"), large);
    return course;
}

// The cases share one window on one course, so whatever one leaves behind reaches the next: each
// starts from home(), directly or through a helper, and puts back the settings it changes.
// makeSuiteCourse is public because the base class calls it by the name of this one.
class KeyTable : public WindowSuite<KeyTable, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeKeysCourse(); }
};

// The cases, by the table's row: its keys and where they apply, as the README writes them.
const std::map<std::pair<QString, QString>, std::function<void()>>& cases() {
    // The two strings must match the README's cells letter for letter; "Enter" and "Esc" stand in
    // several rows and are told apart by the second string. The lambdas look up controls only when
    // run, since the README test builds this table with no window open. The map's sorted order
    // does not matter for running: the rows are pressed in the README's order.
    static const std::map<std::pair<QString, QString>, std::function<void()>> table = {
        {{"F6, Shift+F6", "anywhere"},
         [] {
             home();
             // With no panel open there are two regions, so forward and backward both lead to the
             // other one: menu, page, menu, page.
             region(false, menuFocused, "the menu, from the page");
             region(false, pageFocused, "the page, from the menu");
             region(true, menuFocused, "the menu, from the page");
             region(true, pageFocused, "the page, from the menu");
             // The search box while the list is empty, the list once it holds a line.
             home();
             form().pXSearch->setVisible(true);
             // The window is shared, so an earlier search may have left lines here, and with a
             // line in the list F6 would go to the list and not to the box.
             form().ListBox->clear();
             form().eSearchedWorld->setFocus();
             region(false, menuFocused, "the menu, from the search box");
             region(
                 false, [] { return focused() == form().eSearchedWorld; }, "the search box");
             searched(QStringLiteral("cuvcomun"));
             region(true, menuFocused, "the menu, from the list");
             region(
                 true, [] { return focused() == form().ListBox; }, "the list");
             // A file opens with its hits marked in the find bar: the viewer, the bar, the menu.
             viewing(QStringLiteral("sursa.c"));
             const auto inBar = [] { return shownFindBar() != nullptr && shownFindBar()->isAncestorOf(focused()); };
             // Forward, the ring runs viewer, find bar, menu and back to the viewer; backward from
             // the viewer the menu therefore comes first and the bar second.
             region(false, inBar, "the find bar, from the viewer");
             region(false, menuFocused, "the menu, from the find bar");
             region(
                 false, [] { return focused() == form().richViewFile; }, "the viewer");
             region(true, menuFocused, "the menu, from the viewer");
             region(true, inBar, "the find bar, from the menu");
             // The notice, the last region: f6_fromAStrangersNotice below.
         }},
        {{"Tab, Shift+Tab", "anywhere"},
         [] {
             home();
             region(false, menuFocused, "the menu");
             // Tab into the page goes on to its first link.
             pressKey(Qt::Key_Tab);
             // Two waits for one key: first Qt's focus enters the web view, then the page, in its
             // own process, moves to its first link.
             EXPECT_TRUE(waitUntil(pageFocused)) << "Tab from the menu";
             EXPECT_TRUE(activeBecomes(QStringLiteral("unu")));
             pressKey(Qt::Key_Tab);
             EXPECT_TRUE(activeBecomes(QStringLiteral("doi")));
             pressKey(Qt::Key_Tab, Qt::ShiftModifier);
             EXPECT_TRUE(activeBecomes(QStringLiteral("unu")));
             // A search without a hit leaves the focus on the list's one line; the box comes next.
             searched(QStringLiteral("nicaieriprezent"));
             pressKey(Qt::Key_Tab);
             // Between the window's own controls the focus moves while the key is delivered, so it
             // is compared at once; only the steps that involve the page need a wait.
             EXPECT_EQ(focused(), form().eSearchedWorld) << "Tab from the list";
             pressKey(Qt::Key_Tab);
             EXPECT_EQ(focused(), form().btnSearch) << "Tab from the search box";
             pressKey(Qt::Key_Tab, Qt::ShiftModifier);
             EXPECT_EQ(focused(), form().eSearchedWorld) << "Shift+Tab from the button";
             // Around the viewer's text, its painted buttons (Tab in the text is the text's own).
             viewing(QStringLiteral("sursa.c"));
             // From the text, the find bar comes before the menu; Tab from the menu reaches the top
             // button, then the text.
             region(
                 false, [] { return shownFindBar()->isAncestorOf(focused()); }, "the find bar");
             region(false, menuFocused, "the menu, from the find bar");
             pressKey(Qt::Key_Tab);
             EXPECT_EQ(focused(), form().btnCloseViewTop) << "Tab from the menu: " << focusedName();
             pressKey(Qt::Key_Tab);
             EXPECT_EQ(focused(), form().richViewFile) << "Tab to the text: " << focusedName();
             // The bar's controls come last: closed, Shift+Tab from the menu reaches the bottom button.
             pressKey(Qt::Key_Escape);
             // Fatal, because the order checked next holds only without the bar: with it open,
             // Shift+Tab from the menu would reach the bar's controls first.
             ASSERT_TRUE(waitUntil([] { return shownFindBar() == nullptr; }));
             region(false, menuFocused, "the menu, from the viewer");
             pressKey(Qt::Key_Tab, Qt::ShiftModifier);
             EXPECT_EQ(focused(), form().btnCloseViewBot) << "Shift+Tab from the menu: " << focusedName();
             pressKey(Qt::Key_Tab, Qt::ShiftModifier);
             EXPECT_EQ(focused(), form().richViewFile) << "Shift+Tab to the text: " << focusedName();
         }},
        {{"Up, Down, Home, End", "section menu"},
         [] {
             home();
             region(false, menuFocused, "the menu");
             const struct {
                 int key;
                 Panel* to;
             } moves[] = {{Qt::Key_Home, form().pHome}, {Qt::Key_Down, form().pContents}, {Qt::Key_End, form().pExit},
                          {Qt::Key_Up, form().pArhiva}, {Qt::Key_Home, form().pHome},     {Qt::Key_Up, form().pHome}};
             // Each move starts where the last one ended: from pExit, Up gives pArhiva. The final
             // Up is pressed on the first entry and must stay there, so the menu does not go
             // round.
             for (const auto& move : moves) {
                 pressKey(static_cast<Qt::Key>(move.key));
                 EXPECT_EQ(focused(), move.to) << QKeySequence(move.key).toString().toStdString();
             }
         }},
        {{"Enter, Space", "section menu"},
         [] {
             for (const int k : {Qt::Key_Return, Qt::Key_Space}) {
                 home();
                 region(false, menuFocused, "the menu");
                 // F6 may land on any entry of the menu; Home and then Down reach pContents from
                 // all of them.
                 pressKey(Qt::Key_Home);
                 pressKey(Qt::Key_Down);
                 ASSERT_EQ(focused(), form().pContents);
                 // Made after the focus has moved and just before the key, so that the load it
                 // counts is the one the key causes.
                 LoadWatcher loaded(page());
                 pressKey(static_cast<Qt::Key>(k));
                 EXPECT_TRUE(loaded.wait());
                 EXPECT_EQ(shownFile(), QStringLiteral("txContents.htm"));
                 EXPECT_TRUE(waitUntil(pageFocused)) << "the section's page takes the focus";
             }
         }},
        {{"Enter", "search box"},
         [] {
             searched(QStringLiteral("cuvcomun"));
             // One line for a file, not for a hit: the word occurs seven times in the three files.
             EXPECT_EQ(form().ListBox->count(), 3);
             EXPECT_EQ(focused(), form().ListBox);
             // No file: the list on its one line, the no-documents line.
             searched(QStringLiteral("nicaieriprezent"));
             EXPECT_EQ(form().ListBox->count(), 1);
             EXPECT_EQ(focused(), form().ListBox);
             // The line that says there are no documents becomes the current one, unlike a list of
             // files, which starts with no current row (the next case asserts -1).
             EXPECT_EQ(form().ListBox->currentRow(), 0);
         }},
        {{"Up, Down, Home, End", "list of files"},
         [] {
             // A list just filled has no current item: each key goes where it says at once.
             const struct {
                 int key;
                 int row;
             } first[] = {{Qt::Key_End, 2}, {Qt::Key_Home, 0},     {Qt::Key_Down, 0},
                          {Qt::Key_Up, 0},  {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 0}};
             for (const auto& press : first) {
                 // A new search for each key, since the state under test, no current row, is gone
                 // after the first press. With three files the last row is 2; Down goes to 0 and
                 // not to 1, as there is no row yet to go down from.
                 searched(QStringLiteral("cuvcomun"));
                 ASSERT_EQ(form().ListBox->currentRow(), -1);
                 pressKey(static_cast<Qt::Key>(press.key));
                 EXPECT_EQ(form().ListBox->currentRow(), press.row)
                     << "at the first press of " << QKeySequence(press.key).toString().toStdString();
                 // Current and selected are two separate states of a list item, and a row can be
                 // current without being highlighted, so both are checked.
                 EXPECT_TRUE(form().ListBox->currentItem() != nullptr && form().ListBox->currentItem()->isSelected());
             }
             const struct {
                 int key;
                 int row;
             } then[] = {{Qt::Key_Down, 1}, {Qt::Key_End, 2}, {Qt::Key_Up, 1}, {Qt::Key_Home, 0}};
             // Goes on from row 0, where the PageUp above ended: Down 1, End 2, Up 1, Home 0.
             for (const auto& press : then) {
                 pressKey(static_cast<Qt::Key>(press.key));
                 EXPECT_EQ(form().ListBox->currentRow(), press.row) << QKeySequence(press.key).toString().toStdString();
             }
         }},
        {{"Enter", "list of files"},
         [] {
             searched(QStringLiteral("cuvcomun"));
             form().ListBox->setCurrentRow(rowOf(QStringLiteral("pagina.htm")));
             LoadWatcher loaded(page());
             pressKey(Qt::Key_Return);
             ASSERT_TRUE(loaded.wait());
             EXPECT_EQ(shownFile(), QStringLiteral("pagina.htm"));
             EXPECT_TRUE(waitUntil(pageFocused)) << "the opened page takes the focus, not "
                                                 << (focused() ? focused()->objectName().toStdString() : "-");
             viewing(QStringLiteral("sursa.c"));
             EXPECT_TRUE(form().richViewFile->toPlainText().startsWith(QLatin1String("/* cuvcomun */\nint a;")));
         }},
        {{"Esc", "viewer"},
         [] {
             viewing(QStringLiteral("alta.c"));
             // Kept so that the end of the case can check that closing the viewer returns to the
             // very line the file was opened from.
             const int opened = form().ListBox->currentRow();
             pressKey(Qt::Key_F, Qt::ControlModifier);
             ASSERT_TRUE(waitUntil([] { return shownFindBar() != nullptr; }));
             pressKey(Qt::Key_Escape);
             EXPECT_TRUE(waitUntil([] { return shownFindBar() == nullptr; })) << "the find bar first";
             EXPECT_TRUE(form().pViewFile->isVisible());
             pressKey(Qt::Key_Escape);
             EXPECT_FALSE(form().pViewFile->isVisible());
             EXPECT_TRUE(form().pXSearch->isVisible());
             EXPECT_EQ(focused(), form().ListBox);
             EXPECT_EQ(form().ListBox->currentRow(), opened);
         }},
        {{"Esc", "during a search"},
         [] {
             home();
             form().pXSearch->setVisible(true);
             form().eSearchedWorld->setText(QStringLiteral("cuvcomun"));
             form().eSearchedWorld->setFocus();
             // The hits come back to the window's thread as an event: until then the search runs,
             // however fast the machine (Enter's own key would let them in).
             fMain->btnSearchClick();
             ASSERT_TRUE(fMain->isSearching());
             pressKey(Qt::Key_Escape);
             // Looked at without a wait: the key itself must end the search, and the empty list
             // shows that hits found before it are not added afterwards.
             EXPECT_FALSE(fMain->isSearching());
             EXPECT_EQ(form().ListBox->count(), 0);
         }},
        {{"Ctrl+F", "page, viewer"},
         [] {
             home();
             pressKey(Qt::Key_F, Qt::ControlModifier);
             EXPECT_TRUE(waitUntil([] {
                 // The bar's over() tells the page's bar from the viewer's; its being visible
                 // would not be enough, as both places have one.
                 return shownFindBar() != nullptr && shownFindBar()->over() == form().webBrowser &&
                        shownFindBar()->isAncestorOf(focused());
             })) << "over the page";
             viewing(QStringLiteral("sursa.c"));
             pressKey(Qt::Key_F, Qt::ControlModifier);
             EXPECT_TRUE(waitUntil([] {
                 return shownFindBar() != nullptr && shownFindBar()->over() != form().webBrowser &&
                        shownFindBar()->isAncestorOf(focused());
             })) << "over the viewer";
             searched(QStringLiteral("cuvcomun"));
             pressKey(Qt::Key_F, Qt::ControlModifier);
             // The search panel gets no find bar: there the key leads to the box for the searched
             // word.
             EXPECT_EQ(focused(), form().eSearchedWorld) << "on the search panel";
         }},
        {{"F3, Shift+F3, Enter, Shift+Enter", "find bar"},
         [] {
             home();
             openPage(QStringLiteral("pagina.htm"));
             findSteps("over the page");
             viewing(QStringLiteral("sursa.c"));
             findSteps("over the viewer");
         }},
        {{"Esc", "find bar"},
         [] {
             home();
             pressKey(Qt::Key_F, Qt::ControlModifier);
             ASSERT_TRUE(waitUntil([] { return shownFindBar() != nullptr; }));
             pressKey(Qt::Key_Escape);
             EXPECT_TRUE(waitUntil([] { return shownFindBar() == nullptr; }));
             EXPECT_TRUE(waitUntil(pageFocused)) << "back to the page";
         }},
        {{"Shift+F10, Menu", "page"},
         [] {
             for (const auto& [k, modifiers] :
                  {std::pair{Qt::Key_F10, Qt::ShiftModifier}, std::pair{Qt::Key_Menu, Qt::NoModifier}}) {
                 home();
                 pressKey(k, modifiers);
                 ASSERT_TRUE(waitUntil([] {
                     return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr;
                 })) << QKeySequence(k | modifiers).toString().toStdString();
                 QWidget* menu = QApplication::activePopupWidget();
                 // The popup is a window of its own and does not change Qt's focus widget, so the
                 // key is addressed to the menu; by default it would go to the window of the
                 // focused control.
                 pressKey(Qt::Key_Escape, Qt::NoModifier, menu);
                 EXPECT_TRUE(waitUntil([] { return QApplication::activePopupWidget() == nullptr; }));
             }
         }},
        {{"F7", "page, reading view"},
         [] {
             home();
             auto* view = fMain->findChild<ReadingView*>();
             pressKey(Qt::Key_F7);
             ASSERT_TRUE(waitUntil([view] { return view->isVisible() && focused() == view; })) << focusedName();
             // The view shows and takes the focus first, and the page's text may reach it later,
             // hence a wait of its own.
             EXPECT_TRUE(waitUntil([view] { return view->toPlainText().contains(QLatin1String("program lipsa")); }));
             pressKey(Qt::Key_F7);
             EXPECT_TRUE(waitUntil([view] { return !view->isVisible() && pageFocused(); })) << focusedName();
         }},
        {{"Enter", "reading view"},
         [] {
             home();
             auto* view = fMain->findChild<ReadingView*>();
             pressKey(Qt::Key_F7);
             // The view's text must belong to the page now shown, not to one read earlier, before
             // Tab can select a link in it.
             ASSERT_TRUE(waitUntil([view] { return view->textUrl() == page()->url() && focused() == view; }));
             pressKey(Qt::Key_Tab);
             ASSERT_TRUE(waitUntil([view] { return view->textCursor().selectedText() == QStringLiteral("unu"); }));
             DecisionWatcher decided;
             pressKey(Qt::Key_Return);
             ASSERT_TRUE(decided.wait());
             EXPECT_TRUE(waitUntil([] { return shownFile() == QStringLiteral("pagina.htm"); }));
             // The reading view stays open when a link in it changes the page, so it is closed
             // here for the next case.
             pressKey(Qt::Key_Escape);
             EXPECT_TRUE(waitUntil([view] { return !view->isVisible(); }));
         }},
        {{"Esc", "reading view"},
         [] {
             home();
             auto* view = fMain->findChild<ReadingView*>();
             pressKey(Qt::Key_F7);
             ASSERT_TRUE(waitUntil([view] { return view->isVisible() && focused() == view; })) << focusedName();
             pressKey(Qt::Key_Escape);
             EXPECT_TRUE(waitUntil([view] { return !view->isVisible() && pageFocused(); })) << focusedName();
         }},
        {{"Alt+Left, Alt+Right", "anywhere"},
         [] {
             home();
             openPage(QStringLiteral("pagina.htm"));
             // The first round runs from the page and the second from the menu. Back and then
             // forward ends on pagina.htm again, so both rounds start from the same place in the
             // history.
             for (const bool fromMenu : {false, true}) {
                 if (fromMenu) {
                     region(false, menuFocused, "the menu");
                 }
                 LoadWatcher back(page());
                 pressKey(Qt::Key_Left, Qt::AltModifier);
                 EXPECT_TRUE(back.wait()) << fromMenu;
                 EXPECT_EQ(shownFile(), QStringLiteral("txHome.htm")) << fromMenu;
                 // A second watcher, because the first has already counted the load of the way
                 // back and its wait would return at once.
                 LoadWatcher forward(page());
                 pressKey(Qt::Key_Right, Qt::AltModifier);
                 EXPECT_TRUE(forward.wait()) << fromMenu;
                 EXPECT_EQ(shownFile(), QStringLiteral("pagina.htm")) << fromMenu;
             }
         }},
        {{"F5", "anywhere"},
         [] {
             home();
             for (const bool fromMenu : {false, true}) {
                 if (fromMenu) {
                     region(false, menuFocused, "the menu");
                 }
                 LoadWatcher again(page());
                 pressKey(Qt::Key_F5);
                 EXPECT_TRUE(again.wait()) << fromMenu;
                 EXPECT_EQ(shownFile(), QStringLiteral("txHome.htm"));
             }
         }},
        {{"Ctrl+plus, Ctrl+minus, Ctrl+0", "anywhere"},
         [] {
             home();
             zoomSteps([] { return form().webBrowser->zoomFactor(); }, "the page");
             region(false, menuFocused, "the menu");
             // With the focus on the menu the keys still zoom the page, so the measure is the same
             // as above.
             zoomSteps([] { return form().webBrowser->zoomFactor(); }, "the menu");
             viewing(QStringLiteral("sursa.c"));
             zoomSteps([] { return double(form().richViewFile->font().pixelSize()); }, "the viewer");
         }},
        {{"Ctrl+P", "page, viewer"},
         [] {
             home();
             dialogByKey(Qt::Key_P, QStringLiteral("Tiparire"), "the page");
             viewing(QStringLiteral("sursa.c"));
             dialogByKey(Qt::Key_P, QStringLiteral("Tiparire"), "the viewer");
         }},
        {{"Ctrl+D", "page"},
         [] {
             home();
             StudentPlace* place = fMain->studentPlace();
             ASSERT_NE(place, nullptr);
             // The new bookmark is appended, so the old size is its index. It is read with
             // value(), which gives an empty entry instead of going out of range if the wait
             // failed, and it is removed at the end so that the shared state is as before.
             const qsizetype before = place->state().bookmarks.size();
             pressKey(Qt::Key_D, Qt::ControlModifier);
             EXPECT_TRUE(waitUntil([&] { return place->state().bookmarks.size() == before + 1; })) << "the page";
             EXPECT_EQ(place->state().bookmarks.value(before).url, fMain->LocationURL());
             place->removeBookmark(int(before));
         }},
        {{"Ctrl+Shift+D", "anywhere"},
         [] {
             home();
             StudentPlace* place = fMain->studentPlace();
             ASSERT_NE(place, nullptr);
             const bool was = place->darkReading();
             // Switched once from the page and once from the viewer, so the setting ends as it
             // began; the viewer's text must follow the shared setting.
             pressKey(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
             EXPECT_TRUE(waitUntil([&] { return place->darkReading() != was; })) << "the page";
             viewing(QStringLiteral("sursa.c"));
             pressKey(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
             EXPECT_TRUE(waitUntil([&] { return place->darkReading() == was; })) << "the viewer";
             EXPECT_EQ(form().richViewFile->darkReading(), was);
         }},
        {{"Space", "\"Litere mari si mici\", \"Doar textul paginilor\" (search panel)"},
         [] {
             searched(QStringLiteral("cuvcomun"));
             auto* box = fMain->findChild<QCheckBox*>(QStringLiteral("cbSearchCase"));
             ASSERT_NE(box, nullptr);
             // The starting states are asserted, this box ticked and the other not, because the
             // checks below are written for them; two presses of Space leave each box as it was
             // found.
             ASSERT_TRUE(box->isChecked());
             box->setFocus();
             pressKey(Qt::Key_Space);
             EXPECT_TRUE(waitUntil([box] { return !box->isChecked(); })) << "Space unticks it";
             pressKey(Qt::Key_Space);
             EXPECT_TRUE(waitUntil([box] { return box->isChecked(); })) << "Space ticks it again";
             auto* pageText = fMain->findChild<QCheckBox*>(QStringLiteral("cbSearchPageText"));
             ASSERT_NE(pageText, nullptr);
             ASSERT_FALSE(pageText->isChecked());
             pageText->setFocus();
             pressKey(Qt::Key_Space);
             EXPECT_TRUE(waitUntil([pageText] { return pageText->isChecked(); })) << "Space ticks it";
             pressKey(Qt::Key_Space);
             EXPECT_TRUE(waitUntil([pageText] { return !pageText->isChecked(); })) << "Space unticks it again";
         }},
        {{"F9", "viewer"},
         [] {
             viewingOnly(QStringLiteral("cuvgresit"));
             compiledByF9();
             EXPECT_TRUE(runController()->messages()->isVisible());
             EXPECT_FALSE(form().richViewFile->lineMarks().isEmpty());
         }},
        {{"F8, Shift+F8", "viewer"},
         [] {
             viewingOnly(QStringLiteral("cuvgresit"));
             compiledByF9();
             // Puts the focus back in the text, from which F8 is to be pressed, whatever the end
             // of the compile did with it.
             form().richViewFile->setFocus();
             const QList<LineMark> marks = runController()->messages()->messages();
             ASSERT_GE(marks.size(), 2);
             const auto line = [] { return form().richViewFile->textCursor().blockNumber() + 1; };
             pressKey(Qt::Key_F8);
             EXPECT_EQ(line(), marks.at(0).line) << "F8";
             pressKey(Qt::Key_F8);
             EXPECT_EQ(line(), marks.at(1).line) << "F8 again";
             pressKey(Qt::Key_F8, Qt::ShiftModifier);
             EXPECT_EQ(line(), marks.at(0).line) << "Shift+F8";
         }},
        {{"Ctrl+S", "viewer"},
         [] {
             viewingOnly(QStringLiteral("cuvgresit"));
             QTemporaryDir student;
             // Sends what Ctrl+S saves to a temporary folder. The file keeps its path relative to
             // the course, so progs/gresit.c is looked for below that folder.
             runController()->setStudentRoot(student.path());
             pressKey(Qt::Key_S, Qt::ControlModifier);
             EXPECT_TRUE(QFile::exists(student.filePath(QStringLiteral("progs/gresit.c"))));
         }},
        {{"Esc", "while the viewer's text prints"},
         [] {
             viewingOnly(QStringLiteral("cuvmare"));
             QTemporaryDir out;
             pressKey(Qt::Key_P, Qt::ControlModifier);
             ASSERT_TRUE(waitUntil([] { return shownDialog() != nullptr; }));
             auto* dialog = qobject_cast<QPrintDialog*>(shownDialog());
             ASSERT_NE(dialog, nullptr);
             // The field for the output file in Qt's own print dialog, found by its object name.
             // It is enabled when the chosen printer is the one that prints to a file, and the
             // case cannot go on otherwise.
             auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
             ASSERT_TRUE(file != nullptr && file->isEnabled()) << "no PDF file among the printers";
             file->setText(out.filePath(QStringLiteral("mare.pdf")));
             auto* runner = fMain->findChild<PrintRunner*>();
             ASSERT_NE(runner, nullptr);
             QMetaObject::invokeMethod(dialog, "accept");
             ASSERT_TRUE(waitUntil([runner] { return runner->busy(); }));
             // The dialog held the focus, and Esc must reach the window while the print still
             // runs: had the print ended already, the same key would close the viewer and the last
             // check would fail.
             windowActive();
             pressKey(Qt::Key_Escape);
             EXPECT_TRUE(waitUntil([runner] { return !runner->busy(); })) << "Esc did not stop the print";
             EXPECT_TRUE(form().pViewFile->isVisible()) << "Esc stops the print, not the viewer";
         }},
        {{"Ctrl+G", "viewer"},
         [] {
             viewing(QStringLiteral("sursa.c"));
             dialogByKey(Qt::Key_G, QStringLiteral("Mergi la linia"), "the viewer");
         }},
    };
    return table;
}

} // namespace

TEST(KeyTableReadme, everyRowHasACase_andEveryCaseARow) {
    const QList<KeyRow> rows = readKeyTable(QStringLiteral(VELNOR_README));
    // Guards against a table that could not be read: with no rows, the loop below would pass
    // without checking anything.
    ASSERT_GE(rows.size(), 10) << "no key table in " << VELNOR_README;
    for (const KeyRow& row : rows) {
        EXPECT_EQ(cases().count({row.keys, row.where}), 1u)
            << "no case presses \"" << row.keys.toStdString() << "\" (" << row.where.toStdString() << ")";
    }
    // The other direction: a case whose row was removed or reworded in the README would never be
    // run by the test below, so it is reported here.
    for (const auto& each : cases()) {
        // Not a structured binding: a lambda may not capture one before C++20 (clang says so).
        const std::pair<QString, QString>& row = each.first;
        const bool listed = std::any_of(rows.begin(), rows.end(), [&](const KeyRow& listedRow) {
            return listedRow.keys == row.first && listedRow.where == row.second;
        });
        EXPECT_TRUE(listed) << "the README lists no \"" << row.first.toStdString() << "\" (" << row.second.toStdString()
                            << ")";
    }
}

TEST_F(KeyTable, everyKeyOfTheReadme_throughTheWindowSystem) {
    // The shown window has the keyboard focus: the window manager's, or its own on a display without one.
    ASSERT_TRUE(waitUntil([] { return QGuiApplication::focusWindow() == fMain->windowHandle(); }))
        << "the shown window has no keyboard focus";
    for (const KeyRow& row : readKeyTable(QStringLiteral(VELNOR_README))) {
        const auto found = cases().find({row.keys, row.where});
        if (found == cases().end()) {
            continue; // told by the test above
        }
        // Names the row in every failure reported while its case runs. A fatal assertion in a case
        // leaves just that case's function, so the rows after it are still pressed.
        SCOPED_TRACE((row.keys + QStringLiteral(" (") + row.where + QLatin1Char(')')).toStdString());
        found->second();
    }
}

// A program link followed from the keyboard far down a page: the missing program's box, then the
// page requested again, leaves the student where they were.
TEST_F(KeyTable, missingProgramLink_pageRequestedAgain_keepsScrollAndFocusedLink) {
    home();
    // Focusing the link scrolls it into view; the further 200 pixels make a position that focusing
    // alone would not give, so a page that only focused the link again would be found out. The
    // final 0 gives the script a value, as evaluate fails on an invalid one.
    evaluate(page(), QStringLiteral("document.getElementById('lipsa').focus(); window.scrollBy(0, 200); 0"));
    const double scrolled = evaluate(page(), QStringLiteral("window.scrollY")).toDouble();
    // Makes sure that the page really is far down; a position near 0 would look kept after any
    // reload.
    ASSERT_GT(scrolled, 1000);
    // Both watchers exist before the key: the box is modal and needs something to close it, and
    // the repeated load may follow directly after.
    BoxCloser boxes;
    LoadWatcher again(page());
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(boxes.wait());
    EXPECT_TRUE(boxes.seen().first().text.contains(QLatin1String("lipsa.EXE")));
    ASSERT_TRUE(again.wait()) << "the page requested again";
    EXPECT_EQ(shownFile(), QStringLiteral("txHome.htm"));
    EXPECT_EQ(activeId(), QStringLiteral("lipsa"));
    EXPECT_EQ(evaluate(page(), QStringLiteral("window.scrollY")).toDouble(), scrolled);
    // The next Tab goes on from there.
    windowActive();
    pressKey(Qt::Key_Tab);
    // The browser goes on from the restored link, lipsa, to the next one, dupa; after a plain
    // reload Tab would start again at the top with unu.
    EXPECT_TRUE(activeBecomes(QStringLiteral("dupa")));
}

// F6 and Shift+F6 reach a page's notice too: a stranger's page with its message in the notice bar
// (last of the suite: after a stranger's page, Tab from the menu over the viewer was seen to reach
// the find bar before the viewer's top button; left for its own look).
TEST_F(KeyTable, f6_fromAStrangersNotice_thePageTheNoticeTheMenu) {
    home();
    WebServer web("<!DOCTYPE html><html><head><title>WEB</title></head>"
                  "<body><script>alert('salut')</script>web</body></html>");
    // Makes the program take the connection as present, so the case does not depend on the
    // machine's network; the real probe is put back at the end, since the window is shared.
    fMain->setInternetProbe([] { return true; });
    // Looked up at each call, as the notice may not exist until the page's message has come.
    const auto notice = [] { return fMain->findChild<QWidget*>(QStringLiteral("pageNotice")); };
    {
        LoadWatcher loaded(page());
        fMain->NavigateTo(web.url());
        ASSERT_TRUE(loaded.wait());
    }
    ASSERT_TRUE(waitUntil([&] { return notice() != nullptr && notice()->isVisible(); }));
    form().webBrowser->setFocus();
    ASSERT_TRUE(waitUntil(pageFocused));
    const auto inNotice = [&] { return notice()->isAncestorOf(focused()); };
    // The walk shows the ring with a notice: page, notice, menu. Shift+F6 from the menu must then
    // come back to the notice and not to the page.
    region(false, inNotice, "the notice, from the page");
    region(false, menuFocused, "the menu, from the notice");
    region(true, inNotice, "the notice, from the menu");
    notice()->findChild<QToolButton*>(QStringLiteral("pageNoticeClose"))->click();
    fMain->setInternetProbe(internetReachable);
}
