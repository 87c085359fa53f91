// The reading view in the real window: every page of the bundled course read whole and in order
// (its text against the page's own innerText), and F7, Tab, Enter and Esc by real keys: the view
// beside the page, its structure said in its text, a link followed as the student's own
// navigation through the link rules, the text following the page's changes, F6 to it.
#include "gui/browser_guitest.h"
#include "gui/guitest.h"
#include "window/readingview.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDirIterator>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QWebEngineView>

using namespace velnor;
using namespace velnor::guitest;

namespace {

ReadingView* readingView() {
    return fMain->findChild<ReadingView*>(QStringLiteral("readingView"));
}

QWidget* focused() {
    return QApplication::focusWidget();
}

bool pageFocused() {
    return focused() != nullptr && form().webBrowser->isAncestorOf(focused());
}

// Loads a page and waits until the reading view holds its text.
bool readPage(const QString& url) {
    if (!openPage(url)) {
        return false;
    }
    return waitUntil([] { return readingView()->textUrl() == form().webBrowser->page()->url(); }, 15000);
}

// Text as compared: one space for every run of white space, letters in one case (a style sheet may
// show a heading in capitals).
QString normalized(QString text) {
    static const QRegularExpression space(QStringLiteral("[\\s\\x{00a0}\\x{2028}\\x{2029}]+"));
    return text.replace(space, QStringLiteral(" ")).trimmed().toLower();
}

// The page's own text cut where it breaks (lines, table cells), each piece in order.
QStringList pieces(const QString& innerText) {
    QStringList out;
    static const QRegularExpression cut(QStringLiteral("[\\n\\t]"));
    for (const QString& piece : innerText.split(cut)) {
        const QString text = normalized(piece);
        if (!text.isEmpty()) {
            out.append(text);
        }
    }
    return out;
}

} // namespace

namespace {

class ReadingLessonsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_here = std::make_unique<CurrentDir>(QStringLiteral(VELNOR_COURSE_DIR));
        openWindowAndWait();
        EXPECT_TRUE(activateForKeys());
    }
    static void TearDownTestSuite() {
        closeWindow();
        s_here.reset();
    }
    inline static std::unique_ptr<CurrentDir> s_here;
};

} // namespace

// Every page of the bundled course: each piece of the page's own text (innerText, cut at its lines
// and cells) is in the reading view's text, in the page's order.
TEST_F(ReadingLessonsTest, everyCoursePage_readingTextHoldsThePagesTextInOrder) {
    form().webBrowser->setFocus();
    ASSERT_TRUE(waitUntil(pageFocused));
    pressKey(Qt::Key_F7);
    ASSERT_TRUE(waitUntil([] { return readingView()->isVisible(); })) << "F7 showed no reading view";
    QStringList pages;
    QDirIterator files(QStringLiteral(VELNOR_COURSE_DIR), {QStringLiteral("*.htm"), QStringLiteral("*.html")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        pages.append(QDir(QStringLiteral(VELNOR_COURSE_DIR)).relativeFilePath(files.next()));
    }
    pages.sort();
    ASSERT_GE(pages.size(), 20);
    for (const QString& relative : pages) {
        SCOPED_TRACE(relative.toStdString());
        ASSERT_TRUE(readPage(courseUrl(relative)));
        const QString own = evaluate(QStringLiteral("document.body ? document.body.innerText : ''")).toString();
        const QString read = normalized(readingView()->toPlainText());
        qsizetype at = 0;
        for (const QString& piece : pieces(own)) {
            const qsizetype found = read.indexOf(piece, at);
            ASSERT_GE(found, 0) << "lost or out of order: \"" << piece.toStdString() << "\" after \""
                                << read.mid(qMax<qsizetype>(0, at - 80), 80).toStdString() << '"';
            at = found + piece.size();
        }
    }
}

namespace {

std::unique_ptr<CourseFolder> makeReadingCourse() {
    auto course = std::make_unique<CourseFolder>(QStringLiteral("curs"));
    course->writeStartPages();
    course->writePage(
        QStringLiteral("info/a.htm"), QStringLiteral("Lectia A"),
        QStringLiteral("<h2>Pointeri</h2>"
                       "<p>Un pointer tine o adresa. Vezi <a id=\"urmator\" href=\"b.htm\">lectia B</a>.</p>"
                       "<ul><li>primul</li><li>al doilea</li></ul>"
                       "<ol><li>unu</li><li>doi</li></ol>"
                       "<table><tr><th>Tip</th><th>Marime</th></tr><tr><td>int</td><td>4</td></tr></table>"
                       "<pre>int x = 1;\nint *p = &amp;x;</pre>"
                       "<p><a id=\"lipsa\" href=\"lipsa.EXE\">program lipsa</a></p>"
                       "<p><input type=\"text\" aria-label=\"Cuvantul\" value=\"printf\"></p>"
                       "<p id=\"ultim\">sfarsit</p>"));
    course->writePage(QStringLiteral("info/b.htm"), QStringLiteral("Lectia B"),
                      QStringLiteral("<h1>Lectia B</h1><p>Referinte</p>"));
    return course;
}

class ReadingKeysTest : public WindowSuite<ReadingKeysTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeReadingCourse(); }
    static void windowOpened() { EXPECT_TRUE(activateForKeys()); }

protected:
    // Lesson A shown, the focus in the page, the reading view hidden.
    void SetUp() override {
        form().pXSearch->setVisible(false);
        if (readingView()->isVisible()) {
            pressKey(Qt::Key_F7);
        }
        ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/a.htm"))));
        form().webBrowser->setFocus();
        ASSERT_TRUE(waitUntil(pageFocused));
        ASSERT_FALSE(readingView()->isVisible());
    }
    // F7 from the page: the view shows with the focus and the page's text in it.
    static void openByF7() {
        pressKey(Qt::Key_F7);
        ASSERT_TRUE(waitUntil([] {
            return readingView()->hasFocus() && readingView()->textUrl() == form().webBrowser->page()->url();
        })) << "F7 did not show the page's text with the focus in it";
    }
    static QString selected() { return readingView()->textCursor().selectedText(); }
};

} // namespace

// F7: the view over the page's right part, the page shown and where it was, the structure said in
// the text; Esc and F7 give the focus back to the page.
TEST_F(ReadingKeysTest, f7_showsTheTextBesideThePage_escAndF7BackToThePage) {
    const QRect page = form().webBrowser->geometry();
    openByF7();
    ReadingView* view = readingView();
    EXPECT_EQ(view->accessibleName(), QStringLiteral("Textul lectiei: Lectia A"));
    EXPECT_TRUE(form().webBrowser->isVisible());
    EXPECT_EQ(form().webBrowser->geometry(), page);
    EXPECT_TRUE(page.contains(view->geometry()));
    EXPECT_LT(view->width(), page.width() / 2) << "the page's left part stays shown and clickable";
    const QString text = view->toPlainText();
    for (const char* line :
         {"Titlu nivel 2: Pointeri", "Un pointer tine o adresa. Vezi lectia B.", "\u2022 primul", "\u2022 al doilea",
          "1. unu", "2. doi", "Rand 1, coloana 1: Tip", "Rand 1, coloana 2: Marime", "Rand 2, coloana 1: int",
          "Rand 2, coloana 2: 4", "Cod:", "int x = 1;", "int *p = &x;", "Sfarsit de cod", "program lipsa",
          "[Camp de text Cuvantul: printf]", "sfarsit"}) {
        EXPECT_TRUE(text.split(QLatin1Char('\n')).contains(QString::fromUtf8(line))) << line << " in\n"
                                                                                     << text.toStdString();
    }
    // The heading is one of the document too.
    EXPECT_EQ(view->document()->begin().blockFormat().headingLevel(), 2);

    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([view] { return !view->isVisible() && pageFocused(); })) << "Esc: back to the page";
    openByF7();
    pressKey(Qt::Key_F7);
    EXPECT_TRUE(waitUntil([view] { return !view->isVisible() && pageFocused(); })) << "F7: back to the page";
}

// Tab reaches a link, Enter follows it: the student's navigation from the page shown, decided by the
// link rules, and the view reads the new page.
TEST_F(ReadingKeysTest, enterOnALink_followedAsTheStudentsNavigation_viewReadsTheNewPage) {
    openByF7();
    pressKey(Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([] { return selected() == QStringLiteral("lectia B"); })) << selected().toStdString();
    NavigationLog log;
    DecisionWatcher decided;
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(decided.wait());
    EXPECT_EQ(decided.urls().first(), courseUrl(QStringLiteral("info/b.htm")));
    EXPECT_FALSE(decided.cancelled().first());
    ASSERT_EQ(log.causes().size(), 1);
    EXPECT_EQ(log.causes().first(), NavigationCause::Student);
    ASSERT_TRUE(
        waitUntil([] { return readingView()->toPlainText().startsWith(QLatin1String("Titlu nivel 1: Lectia B")); }));
    EXPECT_TRUE(readingView()->hasFocus());
    EXPECT_EQ(readingView()->accessibleName(), QStringLiteral("Textul lectiei: Lectia B"));
}

// A program link followed from the view meets the program-link rule as the student's: the
// missing-program box names it (a page's own navigation to it would be stopped without a word); the
// page requested again leaves the focus and the cursor in the view where they were.
TEST_F(ReadingKeysTest, enterOnAProgramLink_theLinkRulesAnswerTheStudent) {
    openByF7();
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([] { return selected() == QStringLiteral("program lipsa"); })) << selected().toStdString();
    const int caret = readingView()->textCursor().position();
    BoxCloser boxes;
    LoadWatcher again(form().webBrowser->page());
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(boxes.wait());
    EXPECT_TRUE(boxes.seen().first().text.contains(QLatin1String("lipsa.EXE")));
    // The page comes again, as after a click on the link: the student stays where they were in its text.
    ASSERT_TRUE(again.wait()) << "the page requested again";
    EXPECT_TRUE(readingView()->hasFocus());
    EXPECT_EQ(readingView()->textCursor().position(), caret);
}

// The page changes after it has loaded: the view reads the change, the caret where it was.
TEST_F(ReadingKeysTest, pageChanges_viewFollows_caretStays) {
    openByF7();
    pressKey(Qt::Key_Down);
    const int caret = readingView()->textCursor().position();
    ASSERT_GT(caret, 0);
    evaluate(QStringLiteral("var p = document.createElement('p'); p.textContent = 'paragraf nou';"
                            " document.body.appendChild(p); 0"));
    ASSERT_TRUE(waitUntil([] { return readingView()->toPlainText().endsWith(QLatin1String("paragraf nou")); }));
    EXPECT_EQ(readingView()->textCursor().position(), caret);
}

// F6 from the menu reaches the view while it shows; on to the page.
TEST_F(ReadingKeysTest, f6_reachesTheView) {
    openByF7();
    form().pHome->setFocus();
    pressKey(Qt::Key_F6);
    EXPECT_TRUE(waitUntil([] { return readingView()->hasFocus(); })) << "F6 from the menu";
    pressKey(Qt::Key_F6);
    EXPECT_TRUE(waitUntil(pageFocused)) << "F6 from the view";
}

// The search panel covers the page: F7 shows nothing under it.
TEST_F(ReadingKeysTest, searchPanelShown_f7ShowsNothingUnderIt) {
    openByF7();
    form().pXSearch->setVisible(true);
    EXPECT_FALSE(readingView()->isVisible());
    form().eSearchedWorld->setFocus();
    pressKey(Qt::Key_F7);
    EXPECT_TRUE(letLoopTurn());
    EXPECT_FALSE(readingView()->isVisible());
    form().pXSearch->setVisible(false);
    EXPECT_TRUE(readingView()->isVisible()) << "the view asked for comes back with the page";
}

namespace {

// The bus launcher's status object, as at-spi2-core serves it, with a screen reader running.
class ScreenReaderRunning final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool ScreenReaderEnabled READ screenReaderEnabled)

public:
    bool screenReaderEnabled() const { return true; }
};

// Stands for the accessibility bus's launcher on a D-Bus session of the test's own: its entry runs
// under dbus-run-session and says so (VELNOR_TEST_OWN_BUS), so that no other session ever sees it.
class ReadingScreenReaderTest : public WindowSuite<ReadingScreenReaderTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeReadingCourse(); }
    static void windowOpened() { EXPECT_TRUE(activateForKeys()); }
};

} // namespace

// While a screen reader runs, the view shows for every page with the page still shown beside it; the
// focus goes to it from the page when a page has loaded; Esc hides it for that page alone; it goes
// when the screen reader stops.
TEST_F(ReadingScreenReaderTest, screenReaderRuns_viewTakenForEveryPage_pageStillShown) {
    if (qgetenv("VELNOR_TEST_OWN_BUS") != "1") {
        GTEST_SKIP() << "needs a D-Bus session of its own";
    }
    ReadingView* view = readingView();
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/a.htm"))));
    form().webBrowser->setFocus();
    ASSERT_TRUE(waitUntil(pageFocused));
    ASSERT_FALSE(view->isVisible());
    const QRect page = form().webBrowser->geometry();

    QDBusConnection bus = QDBusConnection::sessionBus();
    ScreenReaderRunning status;
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/org/a11y/bus"), &status, QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.a11y.Bus")));
    ASSERT_TRUE(waitUntil([view] { return view->isVisible() && view->textUrl() == form().webBrowser->page()->url(); }))
        << "no reading view for the screen reader";
    EXPECT_TRUE(pageFocused()) << "the page shown keeps the focus until the next one";
    EXPECT_EQ(form().webBrowser->geometry(), page);
    EXPECT_TRUE(form().webBrowser->isVisible());

    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/b.htm"))));
    EXPECT_TRUE(waitUntil([view] { return view->hasFocus() && view->textUrl() == form().webBrowser->page()->url(); }))
        << "the page loaded: the focus to its text";
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([view] { return !view->isVisible() && pageFocused(); }));
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/a.htm"))));
    EXPECT_TRUE(waitUntil([view] { return view->isVisible() && view->hasFocus(); })) << "the next page brings it again";

    ASSERT_TRUE(bus.unregisterService(QStringLiteral("org.a11y.Bus")));
    EXPECT_TRUE(waitUntil([view] { return !view->isVisible(); })) << "the screen reader stopped";
    bus.unregisterObject(QStringLiteral("/org/a11y/bus"));
}

#include "reading_view_test.moc"
