// "Litere mari si mici" on the search panel, in the real window: ticked, the word's exact bytes;
// unticked, its letters whatever their case, in UTF-8 and windows-1250 files, and the opened hit
// marked and its find bar set alike.
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "viewer/viewerfind.h"
#include "window/tfmain.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Checks that the case box on the search panel decides how files are matched, how an opened hit is
// marked and how the find bar's own box is set. The course holds the same words in different cases
// and encodings, so each state of the box gives a different list. Cases set the box through
// setCaseBox, search with searchFor and read the list back. Those that untick the box tick it
// again at the end, since the first case expects it ticked.
class SearchCaseTest : public WindowSuite<SearchCaseTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto made = std::make_unique<SearchCourse>();
        // Ticked, "printf" matches this file alone; unticked, it also matches PRINTF in mare.c and
        // Printf in p.htm.
        made->write("progs/mic.c", "printf(\"x\");\n");
        made->write("progs/mare.c", "PRINTF(\"x\");\n");
        made->write("info/p.htm", "<p>Printf</p>\n");
        // In windows-1250 the byte E3 is the small letter and C3 its capital, so the file holds
        // the word in both cases but never as the UTF-8 bytes C4 83.
        made->write("progs/vechi.c", "\xe3la \xc3LA\n"); // windows-1250
        // C4 82 is the capital of C4 83, so this file differs from the searched word by case
        // alone.
        made->write("progs/nou.c", "\xc4\x82LA\n");      // UTF-8
        return made;
    }

    static void windowOpened() { EXPECT_TRUE(activateForKeys()); }

protected:
    void SetUp() override { showSearchPanel(); }

    static QCheckBox* caseBox() { return form().Panel24->findChild<QCheckBox*>(QStringLiteral("cbSearchCase")); }

    // The box set by the keyboard: the focus on it, Space until it shows the state asked for.
    static void setCaseBox(bool ticked) {
        caseBox()->setFocus(Qt::TabFocusReason);
        // Space toggles the box, so it is pressed only when the state differs from the one asked
        // for.
        if (caseBox()->isChecked() != ticked) {
            pressKey(Qt::Key_Space);
        }
        ASSERT_EQ(caseBox()->isChecked(), ticked);
    }

    // The list follows the walk, whose order depends on the system's directory listing; sorted, it
    // can be compared with a fixed list.
    static QStringList sortedHits() {
        QStringList hits = listTexts();
        hits.sort();
        return hits;
    }

    static QString inCourse(const char* relative) { return s_course->rootPath() + QLatin1Char('/') + relative; }
};

} // namespace

TEST_F(SearchCaseTest, box_tickedAtStart_namedCheckBox_belowTheList_reachedByTab) {
    QCheckBox* box = caseBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(box->text(), QStringLiteral("Litere mari si mici"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::CheckBox);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Litere mari si mici"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->geometry().intersects(form().btnOpenSelFile->geometry()));
    // QRect::bottom() is the last row inside the button, so this check alone would allow one
    // shared row; the intersects check above rules that out.
    EXPECT_GE(box->geometry().top(), form().btnOpenSelFile->geometry().bottom());
    EXPECT_TRUE(form().Panel24->rect().contains(box->geometry()));
    // Tab from the search button: the open button, then the box.
    form().btnSearch->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form().btnOpenSelFile)
        << QApplication::focusWidget()->objectName().toStdString();
    // The box takes focus by click only, and Qt's own Tab order passes over such a widget, so this
    // step relies on the application moving the focus itself.
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box) << QApplication::focusWidget()->objectName().toStdString();
    QTest::keyClick(fMain->windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form().btnOpenSelFile);
    // A click on it takes the focus, as on any check box; Tab does not keep it there.
    EXPECT_EQ(box->focusPolicy(), Qt::ClickFocus);
}

TEST_F(SearchCaseTest, ticked_exactBytes_unticked_eitherCase_bothEncodings) {
    setCaseBox(true);
    searchFor(QStringLiteral("printf"));
    EXPECT_EQ(listTexts(), QStringList{inCourse("progs/mic.c")});
    searchFor(QString::fromUtf8("\xc4\x83la"));
    // No file holds the exact bytes C4 83 6C 61, so the list has just the no-documents line.
    EXPECT_TRUE(listTexts().first().startsWith(QStringLiteral("...Nu"))) << listTexts().join('|').toStdString();

    setCaseBox(false);
    searchFor(QStringLiteral("printf"));
    EXPECT_EQ(sortedHits(), QStringList({inCourse("info/p.htm"), inCourse("progs/mare.c"), inCourse("progs/mic.c")}));
    searchFor(QString::fromUtf8("\xc4\x83la"));
    EXPECT_EQ(sortedHits(), QStringList({inCourse("progs/nou.c"), inCourse("progs/vechi.c")}));
    setCaseBox(true);
}

TEST_F(SearchCaseTest, unticked_openedHitMarkedEitherCase_findBarBoxUnticked) {
    setCaseBox(false);
    searchFor(QString::fromUtf8("\xc4\x83la"));
    ASSERT_TRUE(select(inCourse("progs/vechi.c")));
    form().ListBox->setFocus(Qt::OtherFocusReason);
    auto* marks = fMain->findChild<ViewerFind*>();
    ASSERT_NE(marks, nullptr);
    // Made before Return, because the marks may be counted while the key is still being handled.
    QSignalSpy counted(marks, &ViewerFind::counted);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(form().pViewFile->isVisible());
    // A signal that has already come is looked for first; wait would sit out its ten seconds for
    // another.
    ASSERT_TRUE(counted.count() > 0 || counted.wait(10000));
    EXPECT_EQ(form().richViewFile->toPlainText(), QString::fromUtf8("\xc4\x83la \xc4\x82LA\n"));
    // Both words on the line are marked, the small one and the capital one.
    EXPECT_EQ(form().richViewFile->extraSelections().size(), 2);
    QCheckBox* barBox = nullptr;
    // The find bar's box is found by elimination, as a visible check box other than the panel's;
    // another visible one would make the choice ambiguous.
    for (QCheckBox* box : fMain->findChildren<QCheckBox*>()) {
        if (box != caseBox() && box->isVisible()) {
            barBox = box;
        }
    }
    ASSERT_NE(barBox, nullptr);
    EXPECT_FALSE(barBox->isChecked());
    fMain->btnCloseViewTopClick();
    setCaseBox(true);
}
