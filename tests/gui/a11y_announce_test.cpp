// What a screen reader is told beside the focus (the window's notification of its own, as Orca
// reads it), and the text fields' text as the accessibility interface gives it. The Orca journey
// (tests/a11y/orca-journey.sh) checks the same with Orca itself.
#include "core/folders.h"
#include "gui/guitest.h"
#include "window/tfmain.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QWebEngineView>

using namespace velnor;
using namespace velnor::guitest;

namespace {

std::unique_ptr<CourseFolder> makeAnnounceCourse() {
    auto course = std::make_unique<CourseFolder>();
    course->writeStartPages();
    course->writePage(QStringLiteral("info/lectie.htm"), QStringLiteral("Lectia 4: printf"),
                      QStringLiteral("<h1>Lectia 4</h1><p>printf si printf</p>"));
    course->write(QStringLiteral("progs/sursa.c"), "/* cuvsursa */\nint main(void) { return 0; }\n");
    return course;
}

class AnnounceTest : public WindowSuite<AnnounceTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeAnnounceCourse(); }
    static void windowOpened() { EXPECT_TRUE(activateForKeys()); }

protected:
    // What the notification last said, and whether it is on the bus as one.
    static QString said() {
        auto* announcer = fMain->findChild<QWidget*>(QStringLiteral("announcer"));
        if (announcer == nullptr || !announcer->isVisible()) {
            return QString();
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(announcer);
        EXPECT_EQ(accessible->role(), QAccessible::Notification);
        return accessible->text(QAccessible::Name);
    }

    static QString lessonUrl() {
        return fileUrl(s_course->path() + QStringLiteral("/info/lectie.htm")).toString(QUrl::FullyEncoded);
    }
};

} // namespace

TEST_F(AnnounceTest, changes_saidByTheNotification) {
    // A page loaded: its title.
    ASSERT_TRUE(loadPage(lessonUrl()));
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(said(), QStringLiteral("Lectia 4: printf"));

    // F6 from the menu to the page: the region's name and the page's title; back: the menu's.
    form().pHome->setFocus();
    pressKey(Qt::Key_F6);
    ASSERT_TRUE(waitUntil([] { return form().webBrowser->isAncestorOf(QApplication::focusWidget()); }));
    EXPECT_EQ(said(), QStringLiteral("Pagina cursului: Lectia 4: printf"));
    pressKey(Qt::Key_F6);
    EXPECT_EQ(said(), QStringLiteral("Sectiunile cursului: Velnor"));

    // The find bar's count after each move.
    pressKey(Qt::Key_F6);
    pressKey(Qt::Key_F, Qt::ControlModifier);
    auto* findBox = fMain->findChild<QLineEdit*>(QStringLiteral("findWord"));
    ASSERT_NE(findBox, nullptr);
    ASSERT_TRUE(waitUntil([&] { return findBox->hasFocus(); }));
    typeInWindow(QStringLiteral("printf"));
    EXPECT_TRUE(waitUntil([] { return said() == QStringLiteral("1 din 2"); })) << said().toStdString();
    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([] { return said() == QStringLiteral("2 din 2"); })) << said().toStdString();
    pressKey(Qt::Key_Escape);

    // The program's message in a page's place: its title and lines as sentences, the title not
    // read into the line after it.
    fMain->NavigateTo(fileUrl(s_course->path() + QStringLiteral("/info/lipsa.htm")).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(waitUntil([] { return said().startsWith(QStringLiteral("Mesaj Velnor: ")); })) << said().toStdString();
    EXPECT_TRUE(said().startsWith(QStringLiteral("Mesaj Velnor: Pagina nu poate fi afisata. Fisierul ")))
        << said().toStdString();
    EXPECT_TRUE(said().contains(QStringLiteral("lipsa.htm nu poate fi deschis."))) << said().toStdString();

    // A search's end: how many files.
    form().pXSearch->show();
    form().eSearchedWorld->setFocus();
    form().eSearchedWorld->setText(QStringLiteral("cuvsursa"));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitForSearchEnd());
    EXPECT_EQ(said(), QStringLiteral("1 fisier contine cuvantul"));
}

// Each offset of the search box and of the find box lies in one run of attributes over the whole
// text (Qt's own runs are empty, and Orca then reads "print" for "printf").
TEST_F(AnnounceTest, fields_textOneRunOfAttributes_readWhole) {
    pressKey(Qt::Key_F, Qt::ControlModifier);
    auto* findBox = fMain->findChild<QLineEdit*>(QStringLiteral("findWord"));
    ASSERT_NE(findBox, nullptr);
    for (QLineEdit* field : {form().eSearchedWorld, findBox}) {
        field->setText(QStringLiteral("printf"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::EditableText);
        EXPECT_TRUE(accessible->state().editable);
        QAccessibleTextInterface* text = accessible->textInterface();
        ASSERT_NE(text, nullptr) << field->objectName().toStdString();
        EXPECT_EQ(text->characterCount(), 6);
        EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("printf"));
        for (int offset = 0; offset < 6; ++offset) {
            int start = -2;
            int end = -2;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << field->objectName().toStdString() << " at " << offset;
            EXPECT_EQ(end, 6) << field->objectName().toStdString() << " at " << offset;
        }
        EXPECT_NE(accessible->editableTextInterface(), nullptr);
    }
    pressKey(Qt::Key_Escape);
}
