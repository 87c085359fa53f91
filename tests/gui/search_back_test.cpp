// Back after a page hit opened from the list, by the real keys: first to the list as it was, the
// pages' history left alone; then, with the list shown, back through the history as ever.
#include "gui/browser_guitest.h"
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Drives the real window over a small course and checks what Back does once a hit has been opened
// from the list with Return. Each case fills the list with searchFor, picks a row with select,
// opens it, and then compares the panel, the page and the web history around each Back. The
// history grows as pages load, so counts and indexes are read during the case instead of being
// fixed numbers. Each load is awaited by a LoadWatcher made before the step that starts it.
class SearchBackTest : public WindowSuite<SearchBackTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto made = std::make_unique<SearchCourse>();
        // This page leaves out the word the other two share, so a search lists exactly two hits
        // and this one can serve as the page before the hit.
        made->write("info/inceput.htm", "<html><head><title>inceput</title></head><body><p>start</p></body></html>");
        made->write("info/a.htm", "<html><head><title>a</title></head><body><p>cuvintel a</p></body></html>");
        made->write("info/b.htm", "<html><head><title>b</title></head><body><p>cuvintel b</p></body></html>");
        return made;
    }

    static void windowOpened() { EXPECT_TRUE(activateForKeys()); }

protected:
    // The list shows full paths, so select needs the decoded course root in front of the relative
    // name.
    static QString inCourse(const char* relative) { return s_course->rootPath() + QLatin1Char('/') + relative; }

    static QString shownPage() { return form().webBrowser->page()->url().fileName(); }
};

} // namespace

TEST_F(SearchBackTest, altLeftAfterAPageHit_listAsItWas_thenBackThroughTheHistory) {
    {
        LoadWatcher loads(form().webBrowser->page());
        form().pXSearch->setVisible(false);
        // The course folder's name holds a "#": fully encoded it travels as %23 and is not taken
        // for the start of a fragment.
        fMain->NavigateTo(QUrl::fromLocalFile(inCourse("info/inceput.htm")).toString(QUrl::FullyEncoded));
        ASSERT_TRUE(loads.wait());
    }
    form().pXSearch->setVisible(true);
    searchFor(QStringLiteral("cuvintel"));
    const QStringList hits = listTexts();
    ASSERT_EQ(hits.size(), 2);
    ASSERT_TRUE(select(inCourse("info/b.htm")));
    // Which of the two hits comes first depends on the walk, so the row is remembered, not
    // assumed.
    const int row = form().ListBox->currentRow();
    form().ListBox->setFocus(Qt::OtherFocusReason);
    // Read after the start page has loaded and before Return, so that opening the hit accounts for
    // exactly one new entry.
    const int pagesBefore = form().webBrowser->page()->history()->count();
    {
        LoadWatcher loads(form().webBrowser->page());
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(loads.wait());
    }
    ASSERT_FALSE(form().pXSearch->isVisible());
    ASSERT_EQ(shownPage(), QStringLiteral("b.htm"));
    const int pagesAfter = form().webBrowser->page()->history()->count();
    EXPECT_EQ(pagesAfter, pagesBefore + 1);

    // First Alt+Left: the list, its selection and word as they were, the focus on it; the page and
    // its history unchanged.
    form().webBrowser->setFocus();
    // Pressed with the focus on the page, so the later check that the list has the focus proves
    // that Back moved it there.
    pressKey(Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(form().pXSearch->isVisible());
    EXPECT_EQ(listTexts(), hits);
    EXPECT_EQ(form().ListBox->currentRow(), row);
    EXPECT_EQ(form().eSearchedWorld->text(), QStringLiteral("cuvintel"));
    EXPECT_EQ(QApplication::focusWidget(), form().ListBox);
    EXPECT_EQ(shownPage(), QStringLiteral("b.htm"));
    EXPECT_EQ(form().webBrowser->page()->history()->count(), pagesAfter);
    // With n entries the last has index n - 1: the hit's page is still the current one, and Back
    // has not stepped off it.
    EXPECT_EQ(form().webBrowser->page()->history()->currentItemIndex(), pagesAfter - 1);

    // The next one: the list hidden, the page before the hit shown.
    {
        // Unlike the first Back, this one must load a page, so there is a load to wait for.
        LoadWatcher loads(form().webBrowser->page());
        pressKey(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(loads.wait());
    }
    EXPECT_FALSE(form().pXSearch->isVisible());
    EXPECT_EQ(shownPage(), QStringLiteral("inceput.htm"));

    // On from the hit's page elsewhere: Back is the history's alone.
    form().pXSearch->setVisible(true);
    // The panel was only hidden, so the hits of the first search are still there to select.
    ASSERT_TRUE(select(inCourse("info/a.htm")));
    form().ListBox->setFocus(Qt::OtherFocusReason);
    {
        LoadWatcher loads(form().webBrowser->page());
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(loads.wait());
    }
    {
        LoadWatcher loads(form().webBrowser->page());
        // Leaves the hit's page for one not opened from the list; Back must now load a.htm and
        // keep the panel hidden.
        fMain->NavigateTo(QUrl::fromLocalFile(inCourse("info/b.htm")).toString(QUrl::FullyEncoded));
        ASSERT_TRUE(loads.wait());
    }
    {
        LoadWatcher loads(form().webBrowser->page());
        form().webBrowser->setFocus();
        pressKey(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(loads.wait());
    }
    EXPECT_FALSE(form().pXSearch->isVisible());
    EXPECT_EQ(shownPage(), QStringLiteral("a.htm"));
}

TEST_F(SearchBackTest, pageMenuBackAfterAPageHit_listShown_historyLeftAlone) {
    form().pXSearch->setVisible(true);
    searchFor(QStringLiteral("cuvintel"));
    ASSERT_TRUE(select(inCourse("info/a.htm")));
    form().ListBox->setFocus(Qt::OtherFocusReason);
    {
        LoadWatcher loads(form().webBrowser->page());
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(loads.wait());
    }
    ASSERT_FALSE(form().pXSearch->isVisible());
    const int index = form().webBrowser->page()->history()->currentItemIndex();
    QMenu* menu = pageMenuAt(QPoint(20, 20));
    ASSERT_NE(menu, nullptr);
    QAction* back = nullptr;
    // The entry is found by its shown text; back stays null when no entry bears it.
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Inapoi")) {
            back = action;
        }
    }
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    menu->close();
    EXPECT_TRUE(form().pXSearch->isVisible());
    EXPECT_EQ(shownPage(), QStringLiteral("a.htm"));
    // An unchanged index shows that the menu's Back brought the list up without stepping through
    // the history.
    EXPECT_EQ(form().webBrowser->page()->history()->currentItemIndex(), index);
    // Hides the panel again, so that it does not stay open in the suite's window.
    form().pXSearch->setVisible(false);
}
