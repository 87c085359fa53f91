// The context menus and the links that ask for a new window, in the real window: entries read from
// the menu the right mouse button opens, links followed through the rules in the one browser.
#include "core/folders.h"
#include "gui/browser_guitest.h"
#include "window/tfmain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

QString pageUrl(const char* name) {
    return courseUrl(QStringLiteral("info/") + QLatin1String(name));
}

const QStringList PageEntries = {
    QStringLiteral("Inapoi"), QStringLiteral("Inainte"), QStringLiteral("Reincarca"), QStringLiteral("-"),
    QStringLiteral("Copiaza"), QStringLiteral("Selecteaza tot"), QStringLiteral("-"),
    QStringLiteral("Cauta in pagina..."), QStringLiteral("Tipareste..."),
    // The student's own place.
    QStringLiteral("-"), QStringLiteral("Adauga semn de carte"), QStringLiteral("Semne de carte"), QStringLiteral("-"),
    QStringLiteral("Citire pe fond inchis"), QStringLiteral("Sterge istoricul")};
// What the student's own entries offer on a course page with no bookmark yet.
const QStringList PlaceEnabled = {QStringLiteral("Adauga semn de carte"), QStringLiteral("Citire pe fond inchis"),
                                  QStringLiteral("Sterge istoricul")};
const QStringList LinkEntries = {QStringLiteral("Deschide legatura"), QStringLiteral("Copiaza adresa legaturii"),
                                 QStringLiteral("-")};

// How many browser views and windows the program has: one of each, whatever pages ask for.
int browserViews() {
    int views = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        views += qobject_cast<QWebEngineView*>(widget) != nullptr ? 1 : 0;
    }
    return views;
}

int visibleWindows() {
    int windows = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        windows += widget->isVisible() && widget->isWindow() && qobject_cast<QMenu*>(widget) == nullptr ? 1 : 0;
    }
    return windows;
}

// The centre of an element of the page shown, in the page's coordinates.
QPoint centreOf(const char* id) {
    const QVariantList box = evaluate(QStringLiteral("var r = document.getElementById('%1').getBoundingClientRect();"
                                                     "[r.left + r.width / 2, r.top + r.height / 2]")
                                          .arg(QLatin1String(id)))
                                 .toList();
    return box.size() == 2 ? QPoint(box[0].toInt(), box[1].toInt()) : QPoint();
}

// A point of the page away from every link and text.
QPoint emptyPoint() {
    return browserSurface()->rect().bottomRight() - QPoint(40, 40);
}

QAction* entry(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// A menu's entries without the keys Qt names after a tab.
QStringList plainTexts(const QMenu* menu) {
    QStringList texts = entryTexts(menu);
    for (QString& text : texts) {
        text = text.section(QLatin1Char('\t'), 0, 0);
    }
    return texts;
}

class BrowserMenusTest : public WindowSuite<BrowserMenusTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() {
        std::unique_ptr<CourseFolder> course = makeBrowserCourse();
        course->writePage(QStringLiteral("info/legaturi.htm"), QStringLiteral("legaturi"),
                          QStringLiteral("<p><a id=\"page\" href=\"b.htm\">B</a></p>"
                                         "<p><a id=\"missing\" href=\"absent.EXE\">lipsa</a></p>"
                                         "<p><a id=\"blank\" href=\"c.htm\" target=\"_blank\">C nou</a></p>"
                                         "<p><a id=\"blankProgram\" href=\"absent.EXE\" target=\"_blank\">"
                                         "lipsa nou</a></p>"
                                         "<p id=\"text\">Un text de copiat</p>"));
        course->writePage(QStringLiteral("info/bucla.htm"), QStringLiteral("bucla"),
                          QStringLiteral("<script>for (var i = 0; i < 30; ++i) { window.open('c.htm?' + i); }"
                                         "</script>"));
        course->writePage(QStringLiteral("info/tipar.htm"), QStringLiteral("tipar"),
                          QStringLiteral("<script>window.asks = 1; window.print();"
                                         "setInterval(function () { ++window.asks; window.print(); }, 100);</script>"));
        return course;
    }

protected:
    void SetUp() override {
        form().pViewFile->setVisible(false);
        form().pXSearch->setVisible(false);
        fMain->activateWindow();
        ASSERT_TRUE(waitForActive(fMain));
        ASSERT_TRUE(openPage(pageUrl("legaturi.htm")));
        form().webBrowser->history()->clear();
    }
};

} // namespace

TEST_F(BrowserMenusTest, pageMenu_entriesGreyedAsTheyCanAct_withAndWithoutHistory) {
    const struct {
        const char* state;
        void (*reach)();
        QStringList enabled;
    } cases[] = {
        {"no history",
         [] {},
         {QStringLiteral("Reincarca"), QStringLiteral("Selecteaza tot"), QStringLiteral("Cauta in pagina..."),
          QStringLiteral("Tipareste...")}},
        {"a page behind",
         [] { ASSERT_TRUE(openPage(pageUrl("a.htm"))); },
         {QStringLiteral("Inapoi"), QStringLiteral("Reincarca"), QStringLiteral("Selecteaza tot"),
          QStringLiteral("Cauta in pagina..."), QStringLiteral("Tipareste...")}},
        {"a page before",
         [] {
             LoadWatcher loads(form().webBrowser->page());
             form().webBrowser->back();
             ASSERT_TRUE(loads.wait());
         },
         {QStringLiteral("Inainte"), QStringLiteral("Reincarca"), QStringLiteral("Selecteaza tot"),
          QStringLiteral("Cauta in pagina..."), QStringLiteral("Tipareste...")}},
        {"text selected",
         [] { evaluate(QStringLiteral("getSelection().selectAllChildren(document.body); 1")); },
         {QStringLiteral("Inainte"), QStringLiteral("Reincarca"), QStringLiteral("Copiaza"),
          QStringLiteral("Selecteaza tot"), QStringLiteral("Cauta in pagina..."), QStringLiteral("Tipareste...")}},
    };
    for (const auto& c : cases) {
        c.reach();
        QMenu* menu = pageMenuAt(emptyPoint());
        ASSERT_NE(menu, nullptr) << c.state;
        EXPECT_EQ(entryTexts(menu), PageEntries) << c.state;
        EXPECT_EQ(enabledEntries(menu), c.enabled + PlaceEnabled) << c.state;
        menu->close();
    }
}

TEST_F(BrowserMenusTest, pageMenu_onLink_opensAndCopiesTheLink) {
    QMenu* menu = pageMenuAt(centreOf("page"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(entryTexts(menu), LinkEntries + PageEntries);
    entry(menu, QStringLiteral("Copiaza adresa legaturii"))->trigger();
    menu->close();
    EXPECT_TRUE(waitUntil([] { return QApplication::clipboard()->text() == pageUrl("b.htm"); }, 5000))
        << QApplication::clipboard()->text().toStdString();

    menu = pageMenuAt(centreOf("page"));
    ASSERT_NE(menu, nullptr);
    NavigationLog log;
    LoadWatcher loads(form().webBrowser->page());
    entry(menu, QStringLiteral("Deschide legatura"))->trigger();
    menu->close();
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(log.urls(), QStringList{pageUrl("b.htm")});
    EXPECT_EQ(fMain->LocationURL(), pageUrl("b.htm"));
}

TEST_F(BrowserMenusTest, openLinkEntry_onProgramLink_runsTheProgramLinkRule) {
    QMenu* menu = pageMenuAt(centreOf("missing"));
    ASSERT_NE(menu, nullptr);
    NavigationLog log;
    BoxCloser boxes;
    DecisionWatcher decided;
    entry(menu, QStringLiteral("Deschide legatura"))->trigger();
    menu->close();
    ASSERT_TRUE(boxes.wait());
    EXPECT_EQ(boxes.seen().first().text,
              QStringLiteral("EROARE: ") + fMain->course().BaseFolder + QStringLiteral("/progs/absent.EXE nu exista!"));
    EXPECT_EQ(log.urls().value(0), pageUrl("absent.EXE"));
    ASSERT_TRUE(decided.wait());
    EXPECT_EQ(decided.cancelled().value(0), true);
    EXPECT_EQ(fMain->LocationURL(), pageUrl("legaturi.htm"));
}

TEST_F(BrowserMenusTest, findEntry_opensTheFindBarOverThePage) {
    QMenu* menu = pageMenuAt(emptyPoint());
    ASSERT_NE(menu, nullptr);
    entry(menu, QStringLiteral("Cauta in pagina..."))->trigger();
    menu->close();
    QWidget* bar = fMain->findChild<QWidget*>(QStringLiteral("findBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(waitUntil([&] { return bar->isVisible(); }, 5000));
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !bar->isVisible(); }, 5000));
}

TEST_F(BrowserMenusTest, pageMenu_backEntry_stepsBackThroughTheEvent) {
    ASSERT_TRUE(openPage(pageUrl("a.htm")));
    QMenu* menu = pageMenuAt(emptyPoint());
    ASSERT_NE(menu, nullptr);
    NavigationLog log;
    LoadWatcher loads(form().webBrowser->page());
    entry(menu, QStringLiteral("Inapoi"))->trigger();
    menu->close();
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(log.urls(), QStringList{pageUrl("legaturi.htm")});
    EXPECT_EQ(fMain->LocationURL(), pageUrl("legaturi.htm"));
}

TEST_F(BrowserMenusTest, newWindowLinks_openInTheOneBrowser_throughTheRules) {
    const struct {
        const char* way;
        void (*follow)();
        QString page;
        NavigationCause cause;
    } cases[] = {
        {"target=_blank clicked", [] { clickLink("blank"); }, pageUrl("c.htm"), NavigationCause::Student},
        {"middle click", [] { clickLink("page", Qt::MiddleButton); }, pageUrl("b.htm"), NavigationCause::Student},
        {"window.open by script", [] { evaluate(QStringLiteral("window.open('a.htm'); 1")); }, pageUrl("a.htm"),
         NavigationCause::Page},
    };
    const int views = browserViews();
    const int windows = visibleWindows();
    for (const auto& c : cases) {
        ASSERT_TRUE(openPage(pageUrl("legaturi.htm")));
        NavigationLog log;
        c.follow();
        ASSERT_TRUE(waitUntil([&] { return fMain->LocationURL() == c.page; }, 10000)) << c.way;
        EXPECT_EQ(log.urls(), QStringList{c.page}) << c.way;
        EXPECT_EQ(log.causes(), QList<NavigationCause>{c.cause}) << c.way;
        EXPECT_EQ(browserViews(), views) << c.way;
        EXPECT_EQ(visibleWindows(), windows) << c.way;
    }
}

TEST_F(BrowserMenusTest, newWindowProgramLink_clickedRunsTheRule_scriptsOwnStoppedSilently) {
    const QString program = pageUrl("absent.EXE");
    {
        NavigationLog log;
        BoxCloser boxes;
        clickLink("blankProgram");
        ASSERT_TRUE(boxes.wait());
        EXPECT_EQ(boxes.seen().first().text, QStringLiteral("EROARE: ") + fMain->course().BaseFolder +
                                                 QStringLiteral("/progs/absent.EXE nu exista!"));
        EXPECT_EQ(log.urls().value(0), program);
    }
    ASSERT_TRUE(openPage(pageUrl("legaturi.htm")));
    NavigationLog log;
    BoxCloser boxes;
    DecisionWatcher decided;
    evaluate(QStringLiteral("window.open('absent.EXE'); 1"));
    // Its box, if any, comes within the decision.
    ASSERT_TRUE(waitUntil([&] { return decided.urls().contains(program); }, 10000));
    EXPECT_EQ(log.causes().value(log.urls().indexOf(program)), NavigationCause::Page);
    EXPECT_TRUE(boxes.seen().isEmpty());
    EXPECT_EQ(fMain->LocationURL(), pageUrl("legaturi.htm"));
}

TEST_F(BrowserMenusTest, windowOpenInALoop_noWindows_onlyItsFirstPageFollowed) {
    const int views = browserViews();
    const int windows = visibleWindows();
    const QString first = pageUrl("c.htm") + QStringLiteral("?0");
    NavigationLog log;
    fMain->NavigateTo(pageUrl("bucla.htm"));
    // Chromium makes each window asked for before the program can refuse it, which takes a while.
    ASSERT_TRUE(waitUntil([&] { return fMain->LocationURL() == first; }, 60000)) << fMain->LocationURL().toStdString();
    // What the other requests might lead to would meet the event before the next load.
    EXPECT_EQ(decidedUntilLoaded(first), QStringList{first});
    EXPECT_EQ(fMain->LocationURL(), first);
    EXPECT_EQ(log.urls(), (QStringList{pageUrl("bucla.htm"), first, first}));
    EXPECT_EQ(browserViews(), views);
    EXPECT_EQ(visibleWindows(), windows);
}

TEST_F(BrowserMenusTest, pageAskingToPrintAgainAndAgain_oneDialogOnly) {
    int dialogs = 0;
    QPrintDialog* seen = nullptr;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QPrintDialog* open = openPrintDialog();
        if (open != nullptr && open != seen) {
            seen = open;
            ++dialogs;
        }
    });
    watch.start();
    fMain->NavigateTo(pageUrl("tipar.htm"));
    ASSERT_TRUE(waitUntil([&] { return dialogs > 0; }, 20000));
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(dialogs, 1);
    seen->reject();
    // The page goes on asking (three times more, by its own count): no dialog comes back for it.
    const int asked = evaluate(QStringLiteral("window.asks")).toInt();
    ASSERT_TRUE(waitUntil([&] { return evaluate(QStringLiteral("window.asks")).toInt() >= asked + 3; }, 10000));
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(openPrintDialog(), nullptr);
    // Nor while the next page loads.
    ASSERT_TRUE(openPage(pageUrl("legaturi.htm")));
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(dialogs, 1);
}

TEST_F(BrowserMenusTest, textMenus_searchEditAndViewer_inRomanian_overQtsActions) {
    form().pXSearch->setVisible(true);
    form().eSearchedWorld->setText(QStringLiteral("cuvant"));
    form().eSearchedWorld->selectAll();
    clickMouse(form().eSearchedWorld, QPoint(), Qt::RightButton);
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 5000));
    const QStringList editEntries = {
        QStringLiteral("Anuleaza"),  QStringLiteral("Reface"),  QStringLiteral("-"),
        QStringLiteral("Decupeaza"), QStringLiteral("Copiaza"), QStringLiteral("Lipeste"),
        QStringLiteral("Sterge"),    QStringLiteral("-"),       QStringLiteral("Selecteaza tot")};
    EXPECT_EQ(plainTexts(menu), editEntries);
    // Qt's own action is behind the entry.
    QApplication::clipboard()->clear();
    entry(menu, menu->actions().at(4)->text())->trigger();
    menu->close();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("cuvant"));
    form().pXSearch->setVisible(false);

    form().pViewFile->setVisible(true);
    form().richViewFile->setPlainText(QStringLiteral("int main(void) { return 0; }\n"));
    clickMouse(form().richViewFile->viewport(), QPoint(20, 10), Qt::RightButton);
    ASSERT_TRUE(waitUntil([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 5000));
    // The viewer's menu also goes to a line, compiles and runs a source, saves the student's copy.
    EXPECT_EQ(plainTexts(menu),
              (editEntries + QStringList{QStringLiteral("-"), QStringLiteral("Mergi la linia..."),
                                         QStringLiteral("Compileaza si ruleaza"), QStringLiteral("Salveaza o copie")}));
    QStringList enabled = enabledEntries(menu);
    for (QString& text : enabled) {
        text = text.section(QLatin1Char('\t'), 0, 0);
    }
    // No file of the course is open: nothing to compile or to save a copy of.
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("Lipeste"), QStringLiteral("Selecteaza tot"),
                                    QStringLiteral("Mergi la linia...")}));
    menu->close();
}
