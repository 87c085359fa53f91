// The window from the keyboard alone: the section menu's roving focus and its mark, F6 between the
// regions, a search and its hits opened by keys, the page's menu by Shift+F10 and the Menu key, and
// the program ended from the menu.
#include "gui/guitest.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace velnor;
using namespace velnor::guitest;

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

bool pageFocused() {
    return focused() != nullptr && form().webBrowser->isAncestorOf(focused());
}

bool waitPageFocused() {
    return waitUntil(pageFocused, 10000);
}

QString shownFile() {
    return fMain->LocationURL().section(QLatin1Char('/'), -1);
}

bool waitShown(const QString& file) {
    return waitUntil([&] { return shownFile() == file; }, 15000);
}

// The name of the menu item with the focus, or "-".
std::string focusedName() {
    return focused() != nullptr ? focused()->objectName().toStdString() : std::string("-");
}

std::unique_ptr<CourseFolder> makeKeysCourse() {
    auto course = std::make_unique<CourseFolder>();
    course->writeStartPages();
    course->writePage(QStringLiteral("info/txSearch.htm"), QStringLiteral("txSearch.htm"),
                      QStringLiteral("<p><a id=\"cauta\" href=\"xsearch?w=cuvsursa\">cauta in surse</a></p>"));
    course->writePage(QStringLiteral("info/pagina.htm"), QStringLiteral("pagina.htm"),
                      QStringLiteral("<h1>Pagina gasita</h1><p>cuvpagina</p>"));
    course->write(QStringLiteral("progs/sursa.c"), "/* cuvsursa */\nint main(void) { return 0; }\n");
    return course;
}

class KeysTest : public WindowSuite<KeysTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeKeysCourse(); }
    static void windowOpened() { EXPECT_TRUE(activateForKeys()); }
};

} // namespace

TEST_F(KeysTest, a_start_homeHoldsTheFocusUnmarked_theMarkComesWithTheKeyboard) {
    ASSERT_EQ(focused(), form().pHome);
    const QImage atStart = form().pHome->grab().toImage();
    // The focus taken away changes nothing on the screen: at start it is not marked.
    form().pContents->setFocus();
    EXPECT_EQ(form().pHome->grab().toImage(), atStart);

    // F6 from the page: the menu, its current item marked.
    form().webBrowser->setFocus();
    pressKey(Qt::Key_F6);
    ASSERT_EQ(focused(), form().pHome);
    EXPECT_NE(form().pHome->grab().toImage(), atStart);
    // The mark goes with the focus.
    pressKey(Qt::Key_Down);
    EXPECT_EQ(focused(), form().pContents);
    EXPECT_EQ(form().pHome->grab().toImage(), atStart);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(focused(), form().pHome);
}

TEST_F(KeysTest, b_menu_arrowsHomeEndRoveOneTabStop_enterOpensAndThePageTakesTheFocus) {
    form().webBrowser->setFocus();
    pressKey(Qt::Key_F6);
    ASSERT_EQ(focused(), form().pHome);
    const struct {
        int key;
        const char* focusedAfter;
    } moves[] = {
        {Qt::Key_Up, "pHome"},   {Qt::Key_Down, "pContents"}, {Qt::Key_Down, "pReferC"}, {Qt::Key_End, "pExit"},
        {Qt::Key_Down, "pExit"}, {Qt::Key_Up, "pArhiva"},     {Qt::Key_Up, "pSearch"},   {Qt::Key_Up, "pSamples"},
        {Qt::Key_Home, "pHome"}, {Qt::Key_Down, "pContents"}, {Qt::Key_Down, "pReferC"},
    };
    for (const auto& move : moves) {
        pressKey(static_cast<Qt::Key>(move.key));
        EXPECT_EQ(focusedName(), move.focusedAfter) << QKeySequence(move.key).toString().toStdString();
        // One tab stop in the menu: the focused item's.
        int stops = 0;
        for (Panel* item : {form().pHome, form().pContents, form().pReferC, form().pBooks, form().pSamples,
                            form().pSearch, form().pArhiva, form().pExit}) {
            stops += (item->focusPolicy() & Qt::TabFocus) != 0;
        }
        EXPECT_EQ(stops, 1);
    }
    // Enter opens the section; its page takes the focus.
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitShown(QStringLiteral("ReferC.htm")));
    EXPECT_TRUE(waitPageFocused());
    // Shift+Tab from the page comes back to the menu's stop, the item last focused.
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    // The page passes the key on to the window once its renderer has seen it.
    EXPECT_TRUE(waitUntil([] { return focused() == form().pReferC; }, 5000)) << focusedName();
    // Space does what a click does; on "Exemple" that is nothing.
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Space);
    EXPECT_TRUE(waitShown(QStringLiteral("txBooks.htm")));
    pressKey(Qt::Key_F6, Qt::ShiftModifier); // from the page back to the menu
    ASSERT_EQ(focused(), form().pBooks);
    pressKey(Qt::Key_Down);
    ASSERT_EQ(focused(), form().pSamples);
    pressKey(Qt::Key_Return);
    // Return on the item is handled with the key; a load it asked for would meet the event first.
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(form().webBrowser->page()->requestedUrl().fileName(), QStringLiteral("txBooks.htm"));
    EXPECT_EQ(shownFile(), QStringLiteral("txBooks.htm"));
    EXPECT_EQ(focused(), form().pSamples);
}

TEST_F(KeysTest, c_f6_cyclesMenuContentFindBar_shiftF6Backwards) {
    form().webBrowser->setFocus();
    ASSERT_TRUE(pageFocused());
    pressKey(Qt::Key_F6);
    EXPECT_TRUE(form().Panel4->isAncestorOf(focused()));
    pressKey(Qt::Key_F6);
    EXPECT_TRUE(pageFocused());
    pressKey(Qt::Key_F6); // no find bar: back to the menu
    EXPECT_TRUE(form().Panel4->isAncestorOf(focused()));

    // With the find bar shown: menu, page, bar, menu; Shift+F6 the other way.
    form().webBrowser->setFocus();
    pressKey(Qt::Key_F, Qt::ControlModifier);
    QWidget* barEdit = focused();
    ASSERT_NE(qobject_cast<QLineEdit*>(barEdit), nullptr);
    ASSERT_EQ(barEdit->objectName(), QStringLiteral("findWord"));
    pressKey(Qt::Key_F6);
    EXPECT_TRUE(form().Panel4->isAncestorOf(focused()));
    pressKey(Qt::Key_F6);
    EXPECT_TRUE(pageFocused());
    pressKey(Qt::Key_F6);
    EXPECT_EQ(focused(), barEdit);
    pressKey(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(pageFocused());
    pressKey(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(form().Panel4->isAncestorOf(focused()));
    pressKey(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(focused(), barEdit);
    // Tab walks the bar's buttons and case box, each named.
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        pressKey(Qt::Key_Tab);
        walked.append(focused()->accessibleName().isEmpty() ? focused()->objectName() + QStringLiteral("?")
                                                            : focused()->accessibleName());
    }
    EXPECT_EQ(walked.join(QLatin1Char('|')).toStdString(), "Precedentul|Urmatorul|findCase?|Inchide cautarea")
        << "the case box is named by its text";
    pressKey(Qt::Key_Escape);
}

TEST_F(KeysTest, d_pageMenu_shiftF10AndTheMenuKey) {
    for (const auto& key : {std::pair<int, Qt::KeyboardModifiers>{Qt::Key_F10, Qt::ShiftModifier},
                            std::pair<int, Qt::KeyboardModifiers>{Qt::Key_Menu, Qt::NoModifier}}) {
        form().webBrowser->setFocus();
        ASSERT_TRUE(waitPageFocused());
        pressKey(static_cast<Qt::Key>(key.first), key.second);
        ASSERT_TRUE(waitUntil([] { return QApplication::activePopupWidget() != nullptr; }, 5000))
            << QKeySequence(key.first | key.second).toString().toStdString();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        for (QAction* action : menu->actions()) {
            texts.append(action->text());
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("Cauta in pagina..."))) << texts.join(QLatin1Char('|')).toStdString();
        menu->close();
        ASSERT_TRUE(letLoopTurn());
    }
}

TEST_F(KeysTest, e_search_byKeys_hitsOpened_escBackToTheItem) {
    // The search section from the menu; Tab in its page to the search link; Enter follows it.
    pressKey(Qt::Key_F6, Qt::ShiftModifier);
    if (!form().Panel4->isAncestorOf(focused())) {
        pressKey(Qt::Key_F6);
    }
    ASSERT_TRUE(form().Panel4->isAncestorOf(focused()));
    pressKey(Qt::Key_Home);
    for (int i = 0; i < 5; ++i) {
        pressKey(Qt::Key_Down);
    }
    ASSERT_EQ(focused(), form().pSearch);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitShown(QStringLiteral("txSearch.htm")));
    ASSERT_TRUE(waitPageFocused());
    // The key reaches the page on a channel of its own: each Tab is followed until the page's focus
    // has moved, or the next Tab could pass the link.
    QWebEnginePage* page = form().webBrowser->page();
    const QString moved = QStringLiteral("var moved = document.activeElement !== window.lastActive;"
                                         "window.lastActive = document.activeElement; moved");
    evaluate(page, moved);
    bool onLink = false;
    for (int tab = 0; tab < 20 && !onLink; ++tab) {
        pressKey(Qt::Key_Tab);
        ASSERT_TRUE(waitUntil([&] { return evaluate(page, moved).toBool(); }, 10000));
        onLink = evaluate(page, QStringLiteral("document.activeElement.id")).toString() == QStringLiteral("cauta");
    }
    ASSERT_TRUE(onLink);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return form().pXSearch->isVisible(); }, 10000));
    ASSERT_TRUE(waitForSearchEnd());
    // The search's end puts the focus on the list, no item made current for the student.
    ASSERT_TRUE(waitUntil([] { return focused() == form().ListBox; }, 5000));
    // The source and the search page itself, whose link holds the word.
    ASSERT_EQ(form().ListBox->count(), 2);
    EXPECT_EQ(form().ListBox->currentRow(), -1);
    const int source = form().ListBox->item(0)->text().endsWith(QStringLiteral("sursa.c")) ? 0 : 1;

    // A source hit: Home (and Down) and Enter open it in the viewer; Esc closes the find bar, then
    // the viewer, and the focus is back on the list, on the item opened.
    pressKey(Qt::Key_Home);
    EXPECT_EQ(form().ListBox->currentRow(), 0);
    if (source == 1) {
        pressKey(Qt::Key_Down);
    }
    EXPECT_EQ(form().ListBox->currentRow(), source);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(form().pViewFile->isVisible());
    EXPECT_TRUE(waitUntil([] { return form().richViewFile->toPlainText().contains("cuvsursa"); }, 10000));
    form().richViewFile->setFocus();
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(form().pViewFile->isVisible());
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(form().pViewFile->isVisible());
    EXPECT_EQ(focused(), form().ListBox);
    EXPECT_EQ(form().ListBox->currentRow(), source);

    // Tab from the list to the box; a word typed and Enter: the list takes the focus; Home and
    // Enter open the page hit in the browser.
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focused(), form().eSearchedWorld);
    form().eSearchedWorld->selectAll();
    typeInWindow(QStringLiteral("cuvpagina"));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForSearchEnd());
    ASSERT_TRUE(waitUntil([] { return focused() == form().ListBox; }, 5000));
    pressKey(Qt::Key_End);
    pressKey(Qt::Key_Home);
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitShown(QStringLiteral("pagina.htm")));
    EXPECT_FALSE(form().pXSearch->isVisible());

    // A word no file holds: the focus goes to the list, on the line that says so.
    pressKey(Qt::Key_F6, Qt::ShiftModifier);
    if (!form().Panel4->isAncestorOf(focused())) {
        pressKey(Qt::Key_F6, Qt::ShiftModifier);
    }
    form().pXSearch->show();
    form().eSearchedWorld->setFocus();
    form().eSearchedWorld->setText(QStringLiteral("cuvnicaieri"));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForSearchEnd());
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(focused(), form().ListBox);
    EXPECT_EQ(form().ListBox->count(), 1);
    EXPECT_EQ(form().ListBox->currentRow(), 0);
}

// Tab and Shift+Tab also stop at the painted buttons the layout's tab order leaves out: the open
// button last on the search panel, the viewer's "Inchide" buttons around its text. Reached by Tab
// they show the focus mark and Enter presses them; a click still takes no focus.
TEST_F(KeysTest, f_tab_reachesThePaintedButtons_enterPressesThem) {
    form().pXSearch->show();
    form().eSearchedWorld->setFocus();
    form().eSearchedWorld->setText(QStringLiteral("cuvsursa"));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForSearchEnd());
    ASSERT_TRUE(waitUntil([] { return focused() == form().ListBox; }, 5000));
    const int source = form().ListBox->item(0)->text().endsWith(QStringLiteral("sursa.c")) ? 0 : 1;
    form().ListBox->setCurrentRow(source);

    const QStringList forward = {"eSearchedWorld", "btnSearch", "btnOpenSelFile"};
    for (const QString& name : forward) {
        pressKey(Qt::Key_Tab);
        ASSERT_EQ(focusedName(), name.toStdString());
    }
    EXPECT_TRUE(form().btnOpenSelFile->showsFocus());
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "btnSearch");
    pressKey(Qt::Key_Tab);
    ASSERT_EQ(focused(), form().btnOpenSelFile);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(form().pViewFile->isVisible());
    EXPECT_TRUE(waitUntil([] { return form().richViewFile->toPlainText().contains("cuvsursa"); }, 10000));

    // In the viewer: the top button before its text, the bottom one after it, the page under the
    // viewer passed over. Tab in the text is the text's own (the viewer's text can be edited).
    // The find bar over the viewer closed first (its controls follow the viewer's).
    form().richViewFile->setFocus();
    pressKey(Qt::Key_Escape);
    ASSERT_TRUE(form().pViewFile->isVisible());
    for (int i = 0; i < 3 && !form().Panel4->isAncestorOf(focused()); ++i) {
        pressKey(Qt::Key_F6);
    }
    ASSERT_TRUE(form().Panel4->isAncestorOf(focused())) << focusedName();
    const std::string menuItem = focusedName();
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "btnCloseViewTop");
    EXPECT_TRUE(form().btnCloseViewTop->showsFocus());
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusedName(), "richViewFile");
    pressKey(Qt::Key_F6);
    ASSERT_EQ(focusedName(), menuItem);
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "btnCloseViewBot");
    pressKey(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), "richViewFile");
    form().btnCloseViewBot->setFocus();
    pressKey(Qt::Key_Space);
    EXPECT_FALSE(form().pViewFile->isVisible());
    EXPECT_EQ(focusedName(), "ListBox");

    for (PanelButton* button : {form().btnOpenSelFile, form().btnCloseViewTop, form().btnCloseViewBot}) {
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
    }
}

TEST_F(KeysTest, z_menuEndAndEnter_endTheProgram) {
    form().pXSearch->hide();
    form().webBrowser->setFocus();
    pressKey(Qt::Key_F6);
    ASSERT_TRUE(form().Panel4->isAncestorOf(focused()));
    pressKey(Qt::Key_End);
    ASSERT_EQ(focused(), form().pExit);
    pressKey(Qt::Key_Return);
    EXPECT_FALSE(fMain->isVisible());
}
