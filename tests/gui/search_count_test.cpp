// How many files hold the word, said on the search panel beside the list, in the real window.
#include "gui/guitest.h"
#include "gui/search_guitest.h"
#include "window/tfmain.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Checks the line that says how many files hold the word: its wording, when it shows and where it
// sits. The course gives each searched word a known number of files, so the expected texts are
// fixed. SetUp shows the search panel before each case, since the label's visibility can only be
// tested on a shown panel.
class SearchCountTest : public WindowSuite<SearchCountTest, SearchCourse> {
public:
    static std::unique_ptr<SearchCourse> makeSuiteCourse() {
        auto made = std::make_unique<SearchCourse>();
        made->write("info/a.htm", "unic doi\n");
        made->write("progs/b.c", "doi\n");
        // All 21 files hold "multe" and all but the last hold "douazeci", which gives the counts
        // 21 and 20.
        for (int i = 0; i < 21; ++i) {
            made->write("multe/f" + QByteArray::number(i) + ".c", i == 20 ? "multe\n" : "multe douazeci\n");
        }
        return made;
    }

protected:
    void SetUp() override { showSearchPanel(); }

    static QLabel* count() { return fMain->findChild<QLabel*>(QStringLiteral("lblHitCount")); }
};

} // namespace

TEST_F(SearchCountTest, searchEnded_countOfFilesInRomanian_noneForTheNoDocumentsLine) {
    ASSERT_NE(count(), nullptr);
    // One word for each form of the line: 1 takes the singular, 2 the plain plural, 20 and 21 the
    // plural with "de". "absent" puts one item in the list, the no-documents line, which must not
    // be counted as a file.
    const struct {
        const char* word;
        const char* text; // empty: no line shown
    } cases[] = {
        {"unic", "1 fisier contine cuvantul"},
        {"doi", "2 fisiere contin cuvantul"},
        {"douazeci", "20 de fisiere contin cuvantul"},
        {"multe", "21 de fisiere contin cuvantul"},
        {"absent", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        searchFor(QString::fromLatin1(c.word));
        EXPECT_EQ(count()->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(count()->isVisible(), c.text[0] != '\0');
        if (c.text[0] != '\0') {
            // The text must also reach assistive tools, as the accessible name of a static text.
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(count());
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->role(), QAccessible::StaticText);
            EXPECT_EQ(face->text(QAccessible::Name), QString::fromLatin1(c.text));
        }
    }
}

TEST_F(SearchCountTest, enterInTheBox_countShown_inTheFreeSpaceLeftOfTheButton) {
    // A search without hits first leaves the label empty, so the count seen below can only come
    // from the Enter.
    searchFor(QStringLiteral("absent"));
    fMain->activateWindow();
    form().eSearchedWorld->setFocus();
    form().eSearchedWorld->setText(QStringLiteral("doi"));
    QSignalSpy ended(fMain, &TfMain::searchFinished);
    QTest::keyClick(fMain->windowHandle(), Qt::Key_Return);
    // The search may have ended while the key was handled, so the spy's count is looked at before
    // waiting.
    ASSERT_TRUE(ended.count() > 0 || ended.wait(120000));
    EXPECT_EQ(count()->text(), QStringLiteral("2 fisiere contin cuvantul"));
    ASSERT_TRUE(count()->isVisible());
    // Below the list, on the button's line, from the list's left edge to short of the button.
    EXPECT_EQ(count()->parentWidget(), form().Panel24);
    const QRect button = form().btnOpenSelFile->geometry();
    const QRect line = count()->geometry();
    EXPECT_FALSE(line.intersects(button));
    EXPECT_EQ(line.top(), button.top());
    // Label and list are compared in the main window's coordinates, so the check holds whatever
    // their parents are.
    EXPECT_EQ(form().Panel24->mapTo(fMain, line.topLeft()).x(), form().ListBox->mapTo(fMain, QPoint()).x());
    // At least the size hint's width, so the text is not cut off.
    EXPECT_GE(line.width(), count()->sizeHint().width());
    EXPECT_FALSE(count()->hasFocus());

    // A new search empties it until it has ended; so does the menu's "Cautare".
    form().eSearchedWorld->setText(QStringLiteral("multe"));
    fMain->btnSearchClick();
    // Checked before waiting for the end, while the count of the earlier search would still be
    // wrong for the new word.
    EXPECT_TRUE(count()->isHidden());
    ASSERT_TRUE(waitForSearchEnd());
    EXPECT_EQ(count()->text(), QStringLiteral("21 de fisiere contin cuvantul"));
    // Starts from a shown count, so the label being hidden afterwards is the menu item's doing.
    fMain->pSearchClick();
    EXPECT_TRUE(count()->isHidden());
}
