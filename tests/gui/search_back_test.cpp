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
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

class SearchBackTest : public WindowSuite<SearchBackTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto made = std::make_unique<SearchCourse>();
        made->write("info/inceput.htm", "<html><head><title>inceput</title></head><body><p>start</p></body></html>");
        made->write("info/a.htm", "<html><head><title>a</title></head><body><p>cuvintel a</p></body></html>");
        made->write("info/b.htm", "<html><head><title>b</title></head><body><p>cuvintel b</p></body></html>");
        return made;
    }

    static void windowOpened() {
        fMain->activateWindow();
        EXPECT_TRUE(waitForActive(fMain));
    }

protected:
    static QString inCourse(const char* relative) { return s_course->rootPath() + QLatin1Char('/') + relative; }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(fMain->windowHandle(), key, modifiers);
        QCoreApplication::processEvents();
    }

    static QString shownPage() { return fMain->webBrowser->page()->url().fileName(); }
};

} // namespace

TEST_F(SearchBackTest, altLeftAfterAPageHit_listAsItWas_thenBackThroughTheHistory) {
    {
        LoadWatcher loads(fMain->webBrowser->page());
        fMain->pXSearch->setVisible(false);
        fMain->NavigateTo(QUrl::fromLocalFile(inCourse("info/inceput.htm")).toString(QUrl::FullyEncoded));
        ASSERT_TRUE(loads.wait());
    }
    fMain->pXSearch->setVisible(true);
    searchFor(QStringLiteral("cuvintel"));
    const QStringList hits = listTexts();
    ASSERT_EQ(hits.size(), 2);
    ASSERT_TRUE(select(inCourse("info/b.htm")));
    const int row = fMain->ListBox->currentRow();
    fMain->ListBox->setFocus(Qt::OtherFocusReason);
    const int pagesBefore = fMain->webBrowser->page()->history()->count();
    {
        LoadWatcher loads(fMain->webBrowser->page());
        press(Qt::Key_Return);
        ASSERT_TRUE(loads.wait());
    }
    ASSERT_FALSE(fMain->pXSearch->isVisible());
    ASSERT_EQ(shownPage(), QStringLiteral("b.htm"));
    const int pagesAfter = fMain->webBrowser->page()->history()->count();
    EXPECT_EQ(pagesAfter, pagesBefore + 1);

    // First Alt+Left: the list, its selection and word as they were, the focus on it; the page and
    // its history unchanged.
    fMain->webBrowser->setFocus();
    press(Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(fMain->pXSearch->isVisible());
    EXPECT_EQ(listTexts(), hits);
    EXPECT_EQ(fMain->ListBox->currentRow(), row);
    EXPECT_EQ(fMain->eSearchedWorld->text(), QStringLiteral("cuvintel"));
    EXPECT_EQ(QApplication::focusWidget(), fMain->ListBox);
    EXPECT_EQ(shownPage(), QStringLiteral("b.htm"));
    EXPECT_EQ(fMain->webBrowser->page()->history()->count(), pagesAfter);
    EXPECT_EQ(fMain->webBrowser->page()->history()->currentItemIndex(), pagesAfter - 1);

    // The next one: the list hidden, the page before the hit shown.
    {
        LoadWatcher loads(fMain->webBrowser->page());
        press(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(loads.wait());
    }
    EXPECT_FALSE(fMain->pXSearch->isVisible());
    EXPECT_EQ(shownPage(), QStringLiteral("inceput.htm"));

    // On from the hit's page elsewhere: Back is the history's alone.
    fMain->pXSearch->setVisible(true);
    ASSERT_TRUE(select(inCourse("info/a.htm")));
    fMain->ListBox->setFocus(Qt::OtherFocusReason);
    {
        LoadWatcher loads(fMain->webBrowser->page());
        press(Qt::Key_Return);
        ASSERT_TRUE(loads.wait());
    }
    {
        LoadWatcher loads(fMain->webBrowser->page());
        fMain->NavigateTo(QUrl::fromLocalFile(inCourse("info/b.htm")).toString(QUrl::FullyEncoded));
        ASSERT_TRUE(loads.wait());
    }
    {
        LoadWatcher loads(fMain->webBrowser->page());
        fMain->webBrowser->setFocus();
        press(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(loads.wait());
    }
    EXPECT_FALSE(fMain->pXSearch->isVisible());
    EXPECT_EQ(shownPage(), QStringLiteral("a.htm"));
}

TEST_F(SearchBackTest, pageMenuBackAfterAPageHit_listShown_historyLeftAlone) {
    fMain->pXSearch->setVisible(true);
    searchFor(QStringLiteral("cuvintel"));
    ASSERT_TRUE(select(inCourse("info/a.htm")));
    fMain->ListBox->setFocus(Qt::OtherFocusReason);
    {
        LoadWatcher loads(fMain->webBrowser->page());
        press(Qt::Key_Return);
        ASSERT_TRUE(loads.wait());
    }
    ASSERT_FALSE(fMain->pXSearch->isVisible());
    const int index = fMain->webBrowser->page()->history()->currentItemIndex();
    QMenu* menu = pageMenuAt(QPoint(20, 20));
    ASSERT_NE(menu, nullptr);
    QAction* back = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Inapoi")) {
            back = action;
        }
    }
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEnabled());
    back->trigger();
    menu->close();
    EXPECT_TRUE(fMain->pXSearch->isVisible());
    EXPECT_EQ(shownPage(), QStringLiteral("a.htm"));
    EXPECT_EQ(fMain->webBrowser->page()->history()->currentItemIndex(), index);
    fMain->pXSearch->setVisible(false);
}
