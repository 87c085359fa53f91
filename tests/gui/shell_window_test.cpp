// The real window at start-up and exit, and the exception box.
#include "core/eabort.h"
#include "core/exception.h"
#include "core/folders.h"
#include "gui/guitest.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Fixture for the cases that open the real window. TearDown runs after the body's locals have
// gone, so a window still open then outlives the case's CourseFolder and CurrentDir. It also runs
// after a failed ASSERT, which keeps a window from leaking into the next case. Some bodies call
// closeWindow themselves, so it has to bear a second call with no window left.
class WindowTest : public testing::Test {
protected:
    void TearDown() override { closeWindow(); }
};

// Compares in percent-encoded form, so a folder "curs c" appears as "curs%20c". The base must not
// end in a slash: "/" would join into "//info/txHome.htm", which is why the root folder case
// spells its URL out.
QString homeUrl(const QString& base) {
    return fileUrl(base + QStringLiteral("/info/txHome.htm")).toString(QUrl::FullyEncoded);
}

} // namespace

TEST_F(WindowTest, awkwardStartFolders_baseFolderUnchanged_homePageLoads) {
    // Names that break a path pasted into a URL unescaped: a space, a "#" that would start the
    // fragment, and non-ASCII letters with a "%" that would start an escape.
    const QString folders[] = {QStringLiteral("curs c"), QStringLiteral("c#"),
                               QString::fromUtf8("\xc8\x99tiin\xc8\x9b\xc4\x83 100%")};
    for (const QString& name : folders) {
        CourseFolder course(name);
        course.writeStartPages();
        // Set before the window opens, because the window takes its base folder from the current
        // directory.
        CurrentDir here(course.path());
        bool loaded = false;
        TfMain* window = openWindowAndWait(&loaded);
        EXPECT_TRUE(loaded) << name.toStdString();
        EXPECT_EQ(fMain->course().BaseFolder, course.path()) << name.toStdString();
        EXPECT_EQ(window->LocationURL(), homeUrl(course.path())) << name.toStdString();
        EXPECT_EQ(form(window).webBrowser->title(), QStringLiteral("txHome.htm")) << name.toStdString();
        // Closed inside the loop so that the next name gets a new window, started in its own
        // folder.
        closeWindow();
    }
}

// What happens to the window while it comes up: the banner's paints, and each time its
// window-system window is made anew.
class StartWatch final : public QObject {
public:
    // Has to be made after createForm, when Panel10 exists, and before show(), or the first paints
    // and the first WinIdChange are missed. The window is not owned; Qt drops both filters when
    // this object is destroyed.
    explicit StartWatch(TfMain* window) : m_window(window) {
        window->installEventFilter(this);
        form(window).Panel10->installEventFilter(this);
    }
    // The first making of the native window counts too, so an undisturbed start gives 1, not 0.
    int winIdChanges = 0;
    int paintsBeforeBrowser = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::WinIdChange) {
            ++winIdChanges;
        }
        if (watched == form(m_window).Panel10 && event->type() == QEvent::Paint && !m_window->isBrowserReady()) {
            ++paintsBeforeBrowser;
        }
        // False lets the event go on to its receiver; true would swallow the banner's paints.
        return false;
    }

private:
    TfMain* m_window;
};

TEST_F(WindowTest, startUp_windowPaintedBeforeTheBrowserStarts_madeOnce_menuClickMeanwhileLoadsItsPage) {
    CourseFolder course;
    course.writeStartPages();
    CurrentDir here(course.path());
    TfMain* window = TfMain::createForm();
    StartWatch watch(window);
    window->show();
    // The case depends on this: show() returns with the browser not yet started, so the click
    // below falls in the gap.
    ASSERT_FALSE(window->isBrowserReady());
    // A section chosen before the browser has started: its page is the one that loads.
    window->pBooksClick();
    // The click has loaded nothing yet; the choice is held until the browser is ready.
    EXPECT_TRUE(window->LocationURL().isEmpty());
    ASSERT_TRUE(waitUntil([window] { return window->isBrowserReady(); }, 30000));
    EXPECT_GT(watch.paintsBeforeBrowser, 0);
    // Comparing this id at the end covers the time from here on; a remaking before this point
    // shows in winIdChanges.
    const WId made = window->winId();
    LoadWatcher loads(form(window).webBrowser->page());
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(window->LocationURL(),
              fileUrl(course.path() + QStringLiteral("/info/txBooks.htm")).toString(QUrl::FullyEncoded));
    // The home page, had it been asked for too, would have met the event before the next load.
    EXPECT_EQ(decidedUntilLoaded(window->LocationURL()), QStringList{window->LocationURL()})
        << "the home page loaded after the section's";
    // One load for the section's page chosen early, and one for the same address loaded again by
    // decidedUntilLoaded. A home page load slipping in would make it three.
    EXPECT_EQ(loads.results().size(), 2);
    // The page's drawing child in place, the window is still the one first made.
    EXPECT_EQ(watch.winIdChanges, 1);
    EXPECT_EQ(window->winId(), made);
}

TEST_F(WindowTest, bundledCourse_homePageLoads) {
    const QString course = QStringLiteral(VELNOR_COURSE_DIR);
    // Checked first, so that a wrong course path is told apart from a page that fails to load.
    ASSERT_TRUE(QFileInfo::exists(course + QStringLiteral("/info/txHome.htm")));
    CurrentDir here(course);
    bool loaded = false;
    TfMain* window = openWindowAndWait(&loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(window->LocationURL(), homeUrl(course));
    EXPECT_FALSE(form(window).webBrowser->title().isEmpty());
}

TEST_F(WindowTest, rootStartFolder_homeUrlHasOneSlash) {
    CurrentDir here(QStringLiteral("/"));
    TfMain* window = openWindow();
    EXPECT_EQ(fMain->course().BaseFolder, QStringLiteral("/"));
    // Checks the address asked for, not a finished load, since nothing need exist at /info under
    // the root.
    EXPECT_EQ(form(window).webBrowser->page()->requestedUrl(), QUrl(QStringLiteral("file:///info/txHome.htm")));
}

TEST_F(WindowTest, startUp_framelessOnTopScreenSized_homeFocused_overlaysHidden) {
    CourseFolder course;
    course.writeStartPages();
    CurrentDir here(course.path());
    TfMain* window = openWindow();
    EXPECT_EQ(fMain, window);
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Velnor"));
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Velnor"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->formStyle(), TfMain::FormStyle::StayOnTop);
    EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());
    // Holds together with the geometry check when the primary screen starts at the origin.
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_FALSE(form(window).pXSearch->isVisible());
    EXPECT_FALSE(form(window).pViewFile->isVisible());
    EXPECT_TRUE(form(window).webBrowser->isVisible());
    window->activateWindow();
    // Needed before the focus check: QApplication::focusWidget() is null while no window of the
    // program is active.
    ASSERT_TRUE(waitForActive(window));
    EXPECT_EQ(QApplication::focusWidget(), form(window).pHome);
    EXPECT_EQ(fMain->course().ProgramsFolder, QStringLiteral("/progs/"));
    EXPECT_EQ(fMain->pagesFolder(), QStringLiteral("/info/"));
    LoadWatcher loads(form(window).webBrowser->page());
    ASSERT_TRUE(loads.wait());
}

TEST_F(WindowTest, formStyleNormal_windowStaysShown_noLongerOnTop) {
    CourseFolder course;
    CurrentDir here(course.path());
    TfMain* window = openWindow();
    window->setFormStyle(TfMain::FormStyle::Normal);
    EXPECT_EQ(window->formStyle(), TfMain::FormStyle::Normal);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a widget when its window flags change, so this holds only if the window is shown
    // again after the change.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());
}

TEST_F(WindowTest, noCourse_messageInThePagesPlace_menuWorks) {
    CourseFolder empty;
    CurrentDir here(empty.path());
    // Starts as true, so the false expected below has to come from the call.
    bool loaded = true;
    TfMain* window = openWindowAndWait(&loaded);
    EXPECT_FALSE(loaded);
    // A page that cannot be opened is not shown: the program's message stands in its place.
    EXPECT_TRUE(window->LocationURL().isEmpty()) << window->LocationURL().toStdString();
    LoadWatcher loads(form(window).webBrowser->page());
    clickMouse(form(window).pArhiva);
    // True here means that a load ended, not that it succeeded: the section's page does not exist
    // in this empty course.
    ASSERT_TRUE(loads.wait());
    // The section's folder takes effect even though its page is missing.
    EXPECT_EQ(fMain->course().ProgramsFolder, QStringLiteral("/qz417/"));
    // The section's start page was asked for: missing too, it is the file the message names.
    const QTextBrowser* message = window->findChild<QTextBrowser*>(QStringLiteral("messagePage"));
    ASSERT_NE(message, nullptr);
    const QString archive = empty.path() + QStringLiteral("/qz417/txArchQZ417.htm");
    EXPECT_TRUE(waitUntil([&] { return message->isVisible() && message->toPlainText().contains(archive); }, 5000))
        << message->toPlainText().toStdString();
}

TEST_F(WindowTest, exitFromEitherControl_closesAtOnceWithoutQuestion) {
    CourseFolder empty;
    CurrentDir here(empty.path());
    for (const char* control : {"pExit", "btnExit"}) {
        TfMain* window = openWindow();
        form(window).pXSearch->show(); // an overlay showing changes nothing
        // Watching starts before the click, because a modal question would run its own event loop
        // inside it.
        BoxCloser boxes;
        clickMouse(window->findChild<QWidget*>(QString::fromLatin1(control)));
        // Checked before the event loop turns again, so the hiding has to happen within the click
        // itself.
        EXPECT_FALSE(window->isVisible()) << control;
        // A question would have been asked inside the click.
        ASSERT_TRUE(letLoopTurn()) << control;
        EXPECT_TRUE(boxes.seen().isEmpty()) << control << " asked a question";
        closeWindow();
    }
}

namespace {

// Throws from inside an event handler, as a handler of the window would.
class Thrower final : public QObject {
    Q_DISABLE_COPY_MOVE(Thrower)

public:
    explicit Thrower(std::function<void()> raise) : m_raise(std::move(raise)) {}
    int handled = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) {
            return QObject::event(e);
        }
        // Counted before raising, since a throwing m_raise never comes back to this line.
        ++handled;
        m_raise();
        return true;
    }

private:
    std::function<void()> m_raise;
};

} // namespace

TEST_F(WindowTest, exceptionInAHandler_stopBoxWithItsText_programGoesOn) {
    CourseFolder empty;
    CurrentDir here(empty.path());
    TfMain* window = openWindow();
    // Each text is what the box should show. A message ending in a letter or digit gains a full
    // stop ("Linia 7" becomes "Linia 7."), one ending in "!" stays as it is, and an empty one
    // stays empty. An exception of another type still gets a box, but its what() text is left out.
    const struct {
        std::function<void()> raise;
        const char* text;
    } cases[] = {
        {[] { throw Exception(QStringLiteral("Fisier lipsa")); }, "Fisier lipsa."},
        {[] { throw Exception(QStringLiteral("Gata!")); }, "Gata!"},
        {[] { throw Exception(QStringLiteral("Linia 7")); }, "Linia 7."},
        {[] { throw Exception(QString()); }, ""},
        {[] { throw std::runtime_error("not ours"); }, ""},
    };
    for (const auto& c : cases) {
        Thrower thrower(c.raise);
        BoxCloser boxes;
        // Posted, not sent, so the exception is thrown from the event loop and not through this
        // test's own call. Qt owns and deletes the event.
        QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
        ASSERT_TRUE(boxes.wait()) << c.text;
        const BoxSeen box = boxes.seen().first();
        EXPECT_EQ(box.caption, QStringLiteral("Velnor"));
        EXPECT_EQ(box.text, QString::fromLatin1(c.text));
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.standardButtons, QMessageBox::Ok);
        EXPECT_EQ(box.buttons.size(), 1);
        EXPECT_TRUE(box.modal);
        // The event is not delivered again after its handler threw.
        EXPECT_EQ(thrower.handled, 1);
    }
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowTest, silentAbort_noBox) {
    CourseFolder empty;
    CurrentDir here(empty.path());
    openWindow();
    Thrower thrower([] { throw EAbort(); });
    BoxCloser boxes;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // The box would have been shown as the event was handled.
    ASSERT_TRUE(waitUntil([&] { return thrower.handled == 1; }));
    // One more turn, so that a box merely queued by the handler would also be seen.
    ASSERT_TRUE(letLoopTurn());
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(WindowTest, startFolderGoneInFormCreate_boxShown_windowMadeWithoutHomePage) {
    CourseFolder course;
    const QString gone = course.path() + QStringLiteral("/gone");
    QDir().mkpath(gone);
    CurrentDir here(gone);
    // Linux lets a process's current directory be removed; asking for its path then fails, which
    // is the error wanted while the form is being made.
    QDir().rmdir(gone);
    // In place before createForm, so a box shown while the window is being made is caught.
    BoxCloser boxes;
    TfMain* window = TfMain::createForm();
    ASSERT_TRUE(boxes.wait());
    EXPECT_TRUE(boxes.seen().first().text.startsWith(QStringLiteral("EROARE: Dosarul curent nu poate fi citit")))
        << boxes.seen().first().text.toStdString();
    EXPECT_EQ(boxes.seen().first().icon, QMessageBox::Critical);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(fMain, window);
    // The failure does not cut the set-up short: the window still gets its full size.
    EXPECT_EQ(window->size(), QGuiApplication::primaryScreen()->size());
    window->show();
    // Waited for first, because before the browser starts an empty address would prove nothing.
    ASSERT_TRUE(waitUntil([window] { return window->isBrowserReady(); }, 30000));
    EXPECT_TRUE(form(window).webBrowser->page()->requestedUrl().isEmpty());
}
