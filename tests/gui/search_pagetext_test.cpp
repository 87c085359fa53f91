// "Doar textul paginilor" on the search panel, in the real window: unticked at start, beside
// "Litere mari si mici", reached by Tab; ticked, pages are matched on the text a reader sees.
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "window/tfmain.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Two cases on a course of three files, chosen so that a search for std::vector finds different
// files in the raw bytes and in the shown text.
class SearchPageTextTest : public WindowSuite<SearchPageTextTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto made = std::make_unique<SearchCourse>();
        // The span tag splits the word in the file's bytes, so a byte search misses std::vector
        // here, while the shown text reads it whole.
        made->write("info/vec.htm", "<html><head><title>Vectori</title></head><body>\n"
                                    "<p>std::<span class=\"me2\">vector</span> tine elemente</p></body></html>\n");
        // The reverse of vec.htm: the word stands only in the link's target, and the text shown is
        // just "cauta".
        made->write("info/leg.htm", "<p><a href=\"cauta?cuvant=std::vector\">cauta</a></p>\n");
        made->write("progs/v.c", "std::vector<int> v;\n");
        return made;
    }

    // Both cases press keys and depend on which widget has the focus, which needs an active
    // window.
    static void windowOpened() { EXPECT_TRUE(activateForKeys()); }

protected:
    void SetUp() override { showSearchPanel(); }

    static QCheckBox* box(const char* name) { return form().Panel24->findChild<QCheckBox*>(QLatin1String(name)); }

    // Sorted, so the expected lists need not follow the order in which the search lists its hits;
    // info/ sorts before progs/.
    static QStringList sortedHits() {
        QStringList hits = listTexts();
        hits.sort();
        return hits;
    }
};

} // namespace

TEST_F(SearchPageTextTest, box_untickedAtStart_namedCheckBox_besideTheCaseBox_reachedByTab) {
    QCheckBox* pageText = box("cbSearchPageText");
    QCheckBox* caseBox = box("cbSearchCase");
    ASSERT_NE(pageText, nullptr);
    ASSERT_NE(caseBox, nullptr);
    EXPECT_FALSE(pageText->isChecked());
    EXPECT_EQ(pageText->text(), QStringLiteral("Doar textul paginilor"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(pageText);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::CheckBox);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Doar textul paginilor"));
    EXPECT_TRUE(pageText->isVisible());
    EXPECT_EQ(pageText->geometry().top(), caseBox->geometry().top());
    // QRect::right() is the last column inside the case box, so the two boxes may touch but not
    // overlap.
    EXPECT_GT(pageText->geometry().left(), caseBox->geometry().right());
    EXPECT_FALSE(pageText->geometry().intersects(form().btnOpenSelFile->geometry()));
    EXPECT_TRUE(form().Panel24->rect().contains(pageText->geometry()));
    // Tab from the case box reaches it; Shift+Tab goes back.
    caseBox->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), pageText) << QApplication::focusWidget()->objectName().toStdString();
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), caseBox);
}

TEST_F(SearchPageTextTest, ticked_pagesMatchedOnShownText_sourcesOnTheirBytes_rowFromTheShownText) {
    const auto inCourse = [](const char* relative) { return s_course->rootPath() + QLatin1Char('/') + relative; };
    searchFor(QStringLiteral("std::vector"));
    EXPECT_EQ(sortedHits(), QStringList({inCourse("info/leg.htm"), inCourse("progs/v.c")}));

    QCheckBox* pageText = box("cbSearchPageText");
    // Space toggles only the focused box, so the focus has to be put there first.
    pageText->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(pageText->isChecked());
    searchFor(QStringLiteral("std::vector"));
    // The two pages change places: vec.htm comes in, leg.htm drops out, and v.c stays because it
    // is no page.
    EXPECT_EQ(sortedHits(), QStringList({inCourse("info/vec.htm"), inCourse("progs/v.c")}));
    // The row is looked up in the unsorted list, since the accessible child and the item below are
    // both taken by it.
    const int page = listTexts().indexOf(inCourse("info/vec.htm"));
    ASSERT_GE(page, 0);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form().ListBox);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->child(page)->text(QAccessible::Name), QStringLiteral("info/vec.htm, Vectori"));
    // The match is bold in one piece, without the span tag that splits it in the file.
    EXPECT_TRUE(form().ListBox->item(page)->toolTip().contains(QStringLiteral("<b>std::vector</b> tine elemente")))
        << form().ListBox->item(page)->toolTip().toStdString();

    // The search's end took the focus to the list.
    pageText->setFocus(Qt::TabFocusReason);
    // Unticks the box again, because the other case expects it unticked and may run later in the
    // same window.
    pressKey(Qt::Key_Space);
    EXPECT_FALSE(pageText->isChecked());
}
