// The section menu and its hover highlighting, on the real window with real pages.
#include "core/folders.h"
#include "gui/guitest.h"
#include "window/label.h"
#include "window/tfmain.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// One step of red apart from plainColor, which lets the cases tell an item that no handler has
// touched from one set back to plain.
const QColor layoutColor(156, 205, 205);
const QColor plainColor(155, 205, 205);
const QColor highlightColor(201, 227, 227);

// One window on a small course, shared by the cases: it loads its home page once.
class MenuTest : public WindowSuite<MenuTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() {
        // The space and the # in the name need escaping in a file URL, as %20 and %23, so the URL
        // checks cover the encoding too.
        auto course = std::make_unique<CourseFolder>(QStringLiteral("curs c#"));
        course->writeStartPages();
        return course;
    }

protected:
    // Fully encoded, to be compared as text with what LocationURL() returns.
    static QString urlOf(const QString& relative) {
        return fileUrl(s_course->path() + QLatin1Char('/') + relative).toString(QUrl::FullyEncoded);
    }

    // Clicks a menu item and waits for the page it loads.
    static bool clickAndLoad(Panel* item) {
        // The watcher must exist before the click, or a quick load could finish unseen.
        LoadWatcher loads(form().webBrowser->page());
        clickMouse(item);
        // Exactly one load, and a successful one: a second load or a failed one makes this false.
        return loads.wait() && loads.results() == QList<bool>{true};
    }

    // In the order of items(), as is expectedColors(), so the two lists compare item by item.
    QList<QColor> itemColors() const {
        QList<QColor> colors;
        for (Panel* item : items()) {
            colors.append(item->color());
        }
        return colors;
    }

    static QList<Panel*> items() {
        return {form().pHome,    form().pContents, form().pReferC, form().pBooks,
                form().pSamples, form().pSearch,   form().pArhiva, form().pExit};
    }

    // The colours when `highlighted` is under the mouse (none: every item plain).
    static QList<QColor> expectedColors(const Panel* highlighted) {
        // No item equals a null `highlighted`, so the list is then plainColor throughout.
        QList<QColor> colors;
        for (Panel* item : items()) {
            colors.append(item == highlighted ? highlightColor : plainColor);
        }
        return colors;
    }
};

std::string names(const QList<QColor>& colors) {
    std::string out;
    for (const QColor& c : colors) {
        out += QStringLiteral("(%1,%2,%3) ").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
    }
    return out;
}

} // namespace

// First, while no mouse has moved yet: the layout's colour, and only items and resetting panels
// react to the mouse.
TEST_F(MenuTest, hover_logoStripsAndContentRunNoHandler_itemsAndResettersDo) {
    // The count has to match the number of entries in items().
    const QList<QColor> atStart(8, layoutColor);
    ASSERT_EQ(itemColors(), atStart) << names(itemColors());
    const QList<QWidget*> silent = {form().Label1,  form().Label3,  form().Label6, form().Panel1,  form().Label8,
                                    form().Panel22, form().Panel21, form().Label7, form().Panel11, form().webBrowser};
    for (QWidget* place : silent) {
        // If a hover handler ran here, items would turn to plainColor and no longer match atStart,
        // even with none highlighted.
        moveMouse(place);
        EXPECT_EQ(itemColors(), atStart) << place->objectName().toStdString() << " ran a handler";
    }
    // The logo block's bare surface, and the 10-px margin of the title block below the subtitle.
    moveMouse(form().Panel7, QPoint(2, 58));
    EXPECT_EQ(itemColors(), atStart) << "Panel7 ran a handler";
    moveMouse(form().Panel8, QPoint(100, form().Panel8->height() - 4));
    EXPECT_EQ(itemColors(), atStart) << "Panel8 ran a handler";

    // The first highlight also takes the other seven items from the layout's colour to the plain
    // one.
    moveMouse(form().pBooks);
    EXPECT_EQ(itemColors(), expectedColors(form().pBooks)) << names(itemColors());

    for (Panel* item : items()) {
        moveMouse(item);
        EXPECT_EQ(itemColors(), expectedColors(item)) << item->objectName().toStdString();
        // Into the browser: the item stays highlighted.
        moveMouse(form().webBrowser);
        EXPECT_EQ(itemColors(), expectedColors(item)) << item->objectName().toStdString();
    }
    for (Panel* resetter : {form().Panel4, form().Panel6, form().Panel9, form().Panel10, form().Panel3}) {
        // An item is highlighted before each resetter, since otherwise the colours would already
        // be plain and the check would prove nothing.
        moveMouse(form().pHome);
        moveMouse(resetter, resetter == form().Panel4 ? QPoint(4, 300) : QPoint(200, 4));
        EXPECT_EQ(itemColors(), expectedColors(nullptr)) << resetter->objectName().toStdString();
    }
}

// A repaint asked for is done in the loop's next turns.
TEST_F(MenuTest, hover_sameColourAgain_noRepaint) {
    QList<QWidget*> widgets;
    for (Panel* item : items()) {
        widgets.append(item);
    }
    // The counter watches the eight items only, so repaints of other widgets do not disturb the
    // count.
    PaintCounter paints(widgets);
    moveMouse(form().pHome, QPoint(10, 10));
    // The first highlight must really be painted, and what is left of it drained by the loop turns
    // below, before the count starts from zero.
    ASSERT_TRUE(waitUntil([&] { return paints.count() > 0; }, 2000));
    ASSERT_TRUE(letLoopTurn());
    paints.reset();
    // Two moves within the item that is already highlighted: the colour stays the same, so no
    // paint may follow.
    moveMouse(form().pHome, QPoint(20, 10));
    moveMouse(form().pHome, QPoint(30, 12));
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(paints.count(), 0);
    // This move does reset pHome and may repaint it, so the count is cleared after it. The moves
    // that follow, within Panel4 and on to Panel6, find every item plain already.
    moveMouse(form().Panel4, QPoint(4, 300));
    ASSERT_TRUE(letLoopTurn());
    paints.reset();
    moveMouse(form().Panel4, QPoint(5, 320));
    moveMouse(form().Panel6);
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(paints.count(), 0);
}

// Each round starts from the archive, whose click sets both folders to /qz417/. A click on pHome
// then moves only the pages folder to /info/ and leaves the programs folder at /qz417/, while
// pContents sets the programs folder to /progs/ as well.
TEST_F(MenuTest, sectionClick_folders_overlaysHidden_startPageLoaded) {
    const struct {
        Panel* FormWidgets::*item;
        const char* programsFolder; // nullptr: unchanged
        const char* pagesFolder;
        const char* page;
    } cases[] = {
        {&FormWidgets::pHome, nullptr, "/info/", "info/txHome.htm"},
        {&FormWidgets::pContents, "/progs/", "/info/", "info/txContents.htm"},
        {&FormWidgets::pReferC, nullptr, "/info/", "info/ReferC/ReferC.htm"},
        {&FormWidgets::pBooks, nullptr, "/info/", "info/txBooks.htm"},
        {&FormWidgets::pSearch, nullptr, "/info/", "info/txSearch.htm"},
        {&FormWidgets::pArhiva, "/qz417/", "/qz417/", "qz417/txArchQZ417.htm"},
    };
    for (const auto& c : cases) {
        Panel* item = form().*c.item;
        const std::string name = item->objectName().toStdString();
        // The archive's folders first, so that an item that sets none is seen to keep them.
        ASSERT_TRUE(clickAndLoad(form().pArhiva)) << name;
        // Both overlays are shown by hand, so that the checks below see the click hide them.
        form().pXSearch->show();
        form().pViewFile->show();
        ASSERT_TRUE(clickAndLoad(item)) << name;
        EXPECT_EQ(fMain->course().ProgramsFolder,
                  c.programsFolder ? QString::fromLatin1(c.programsFolder) : QStringLiteral("/qz417/"))
            << name;
        EXPECT_EQ(fMain->pagesFolder(), QString::fromLatin1(c.pagesFolder)) << name;
        EXPECT_FALSE(form().pXSearch->isVisible()) << name;
        EXPECT_FALSE(form().pViewFile->isVisible()) << name;
        EXPECT_EQ(fMain->LocationURL(), urlOf(QString::fromLatin1(c.page))) << name;
    }
}

// The programs folder outlives a visit to the home page: after pArhiva and pHome, programs are
// still taken from /qz417/ while pages come from /info/. Only the click on pContents brings back
// /progs/.
TEST_F(MenuTest, archiveThenHome_programsStayInArchive_untilTutorial) {
    ASSERT_TRUE(clickAndLoad(form().pArhiva));
    ASSERT_TRUE(clickAndLoad(form().pHome));
    EXPECT_EQ(fMain->course().ProgramsFolder, QStringLiteral("/qz417/"));
    EXPECT_EQ(fMain->pagesFolder(), QStringLiteral("/info/"));
    EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/txHome.htm")));
    ASSERT_TRUE(clickAndLoad(form().pContents));
    EXPECT_EQ(fMain->course().ProgramsFolder, QStringLiteral("/progs/"));
}

TEST_F(MenuTest, samplesClick_doesNothing) {
    // Starts from the archive because its folders differ from those of the other sections, so a
    // change by the click would show.
    ASSERT_TRUE(clickAndLoad(form().pArhiva));
    form().pXSearch->show();
    // The requested URL changes as soon as a load is asked for, before any page arrives, so it can
    // be compared right after the click.
    const QUrl asked = form().webBrowser->page()->requestedUrl();
    LoadWatcher loads(form().webBrowser->page());
    clickMouse(form().pSamples);
    EXPECT_EQ(form().webBrowser->page()->requestedUrl(), asked);
    EXPECT_TRUE(form().pXSearch->isVisible());
    EXPECT_EQ(fMain->course().ProgramsFolder, QStringLiteral("/qz417/"));
    // A load asked for would have met the event before the next one.
    const QString shown = fMain->LocationURL();
    // Loading the shown page again gives a known end to wait for: only this one navigation may be
    // decided, and the watcher set up before the click may have seen only this one load.
    EXPECT_EQ(decidedUntilLoaded(shown), QStringList{shown});
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(fMain->pagesFolder(), QStringLiteral("/qz417/"));
    // The window is shared by the suite, so the panel is put away for the cases that follow.
    form().pXSearch->hide();
}

// The word and the list are filled first, so that finding them empty afterwards is the work of the
// click.
TEST_F(MenuTest, searchClick_emptiesWordAndList_hidesThePanel) {
    form().eSearchedWorld->setText(QStringLiteral("printf"));
    form().ListBox->addItems({QStringLiteral("/a\\b.c"), QStringLiteral("/a\\c.htm")});
    form().pXSearch->show();
    ASSERT_TRUE(clickAndLoad(form().pSearch));
    EXPECT_TRUE(form().eSearchedWorld->text().isEmpty());
    EXPECT_EQ(form().ListBox->count(), 0);
    EXPECT_FALSE(form().pXSearch->isVisible());
    EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/txSearch.htm")));
}

TEST_F(MenuTest, openButton_lookPressedWhileAnyButtonHeld) {
    form().pXSearch->show();
    PanelButton* button = form().btnOpenSelFile;
    ASSERT_TRUE(waitForExposed(fMain));
    for (Qt::MouseButton held : {Qt::LeftButton, Qt::RightButton}) {
        // Press and release are sent apart, as the lowered look lasts only while the button is
        // held and a whole click would leave nothing to check in between.
        QTest::mousePress(button, held);
        EXPECT_EQ(button->bevelOuter(), Panel::Bevel::Lowered);
        QTest::mouseRelease(button, held);
        EXPECT_EQ(button->bevelOuter(), Panel::Bevel::Raised);
    }
    form().pXSearch->hide();
}
