#pragma once

// Helpers shared by the GUI tests: the real window, real pages, real boxes, each driven and
// closed from the test so that nothing waits for a person.

#include "viewer/codeview.h"
#include "window/formwidgets.h"
#include "window/label.h"
#include "window/panel.h"
#include "window/panelbutton.h"

#include <QByteArray>
#include <QEventLoop>
#include <QList>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QWebEnginePage;
class QWebEngineView;
class QWidget;

namespace velnor {
class TfMain;
}

namespace velnor::guitest {

// Runs the event loop until done() holds, and false when it does not by the timeout. done() is
// asked at once, then each time the loop has handled what came in: the wait ends with the event
// that made it true, and in between the thread sleeps in the loop, ready for the next event (never
// in a sleep of its own, which would hold Qt WebEngine's messages back). A done() that runs an
// event loop itself is not asked again from inside it.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

// Lets the event loop turn `turns` times: each turn handles what was posted and fires the timers due,
// so that what was under way (a slice, a queued call, a zero timer) has had its turn to act; what
// must not have happened is checked after it. False when the loop did not turn by the timeout.
bool letLoopTurn(int turns = 3, int timeoutMs = 10000);

// Waits until a file exists, told by the folder's watcher; false when it does not by the timeout.
bool waitForFile(const QString& path, int timeoutMs = 10000);

// Waits until a window is exposed (shown on the screen); false on timeout.
bool waitForExposed(QWidget* window, int timeoutMs = 30000);

// Waits until a window is the active window and exposed (as a key needs it); false on timeout.
bool waitForActive(QWidget* window, int timeoutMs = 10000);

// fMain made the active window, so that keys sent through the window system reach it; false when
// it has not become so in time.
bool activateForKeys();

// The search panel shown over the page, the viewer hidden: where the search suites start.
void showSearchPanel();

// Creates the program's window as the entry does (fMain, FormCreate, centred), shows it and
// waits until it is exposed. The process's current directory is the start folder.
TfMain* openWindow();

// The same, and waits for the home page that FormCreate loads to finish loading; the load's
// result (loadFinished's ok) goes to loaded when given.
TfMain* openWindowAndWait(bool* loaded = nullptr);

// The controls of fMain, or of another window, found by the names the layout gives them.
FormWidgets form();
FormWidgets form(const QWidget* window);

// Deletes fMain, if there is one, and forgets what it kept between runs (the state folder, the
// browser's profile), unless keepStateBetweenWindows: each window starts as on a new account.
void closeWindow();
inline bool keepStateBetweenWindows = false;
// Forgets the student's state and the browser's profile of this process's own folders (guimain).
void forgetStudentState();

// Waits until the search under way in fMain, if any, has ended; false when it has not by the timeout.
bool waitForSearchEnd(int timeoutMs = 120000);

// Runs the event loop until sender's signal comes, or the time is up; whether it came. Call it only
// while the signal is still to come.
template <class Sender, class Signal> bool waitForSignal(const Sender* sender, Signal signal, int timeoutMs = 30000) {
    QEventLoop loop;
    bool came = false;
    QObject::connect(sender, signal, &loop, [&] {
        came = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return came;
}

// A point of a widget (its centre by default) in the coordinates of the window that holds it.
QPoint windowPoint(QWidget* widget, QPoint pos = QPoint());

// Moves the mouse pointer to a point of a widget (its centre by default) through the window
// system's event queue, so that the movement goes where a real one goes: to the innermost control
// under the pointer.
void moveMouse(QWidget* widget, QPoint pos = QPoint());

// A click (press and release, of the left button by default) at a point of a widget, through the
// window system's queue.
void clickMouse(QWidget* widget, QPoint pos = QPoint(), Qt::MouseButton button = Qt::LeftButton);

// Presses a key with modifiers through the window system's queue, as a student does: to the
// window that holds `window` (by default the window of the control with the focus, else fMain's),
// which hands it to its focus through the application's filters, shortcuts and focus handling.
// The window must be the active one (activateForKeys, waitForActive) for its shortcuts to match.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* window = nullptr);

// Types Latin-1 text, a key a character, the same way (into the window that holds `window`, by
// default the focus's, else fMain's): to whatever holds the focus.
void typeInWindow(const QString& text, QWidget* window = nullptr);

// Runs a script in a page and waits for its result (an invalid value, and a test failure, when
// none comes).
QVariant evaluate(QWebEnginePage* page, const QString& script);

// Clicks the element with this id in the page the view shows, at its centre, with the mouse (the
// left button unless told), as the student does (a script's element.click() is the page's own
// doing, not the student's).
void clickElement(QWebEngineView* view, const QString& id, Qt::MouseButton button = Qt::LeftButton);

// Counts the paint events of some widgets.
class PaintCounter final : public QObject {
    Q_DISABLE_COPY_MOVE(PaintCounter)

public:
    explicit PaintCounter(const QList<QWidget*>& widgets);
    int count() const { return m_count; }
    void reset() { m_count = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_count = 0;
};

// Counts the navigations that fMain's before-navigation event has decided (cancelled or let go on,
// their effects carried out) from the moment it is made. What a link or key did not do (no box, no
// load, no program) is checked once its navigation has been decided.
class DecisionWatcher final {
public:
    DecisionWatcher();
    ~DecisionWatcher();
    DecisionWatcher(const DecisionWatcher&) = delete;
    DecisionWatcher& operator=(const DecisionWatcher&) = delete;

    // Waits until `count` navigations have been decided since construction; false on timeout.
    bool wait(int count = 1, int timeoutMs = 10000);
    // The URLs decided, and whether each was cancelled, in order.
    QStringList urls() const { return m_urls; }
    QList<bool> cancelled() const { return m_cancelled; }

private:
    QStringList m_urls;
    QList<bool> m_cancelled;
    QMetaObject::Connection m_connection;
};

// Loads url in fMain as the program does and waits until that load (not one still under way
// before it) has shown the page; false when it has not by the timeout.
bool loadPage(const QString& url);

// The page's next load, as the proof that nothing was under way before it: loads url in fMain as
// the program does, waits for it, and returns the URLs the before-navigation event decided until
// then (url alone when nothing else was asked for).
QStringList decidedUntilLoaded(const QString& url);

// Counts the loads a page finishes from the moment it is made; make it before starting a load.
class LoadWatcher final {
public:
    explicit LoadWatcher(QWebEnginePage* page);
    ~LoadWatcher();
    LoadWatcher(const LoadWatcher&) = delete;
    LoadWatcher& operator=(const LoadWatcher&) = delete;

    // Waits until `count` loads have finished since construction; false on timeout.
    bool wait(int count = 1, int timeoutMs = 30000);
    // The results of the finished loads (loadFinished's ok), in order.
    QList<bool> results() const { return m_results; }

private:
    QList<bool> m_results;
    QMetaObject::Connection m_connection;
};

// What a modal box showed before the test closed it.
struct BoxSeen {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons; // the buttons' texts, in order
    QMessageBox::StandardButtons standardButtons;
    bool modal = false; // it holds the window
    QStringList checks; // a box of another kind: its check boxes' texts
};

// Watches for modal boxes (message boxes, a page's box, and any other dialog but the print dialog) from its
// construction on and closes each one (as a click on its first button would, or on its last when
// answerCancel), recording what it showed; tickChecks ticks their check boxes first. A box is
// seen when it is shown (and one already open when the closer is made).
class BoxCloser final : public QObject {
    Q_DISABLE_COPY_MOVE(BoxCloser)

public:
    BoxCloser();
    ~BoxCloser() override;
    void answerCancel(bool cancel) { m_answerCancel = cancel; }
    void tickChecks(bool tick) { m_tickChecks = tick; }

    // Waits until `count` boxes have been closed; false on timeout.
    bool wait(int count = 1, int timeoutMs = 10000);
    QList<BoxSeen> seen() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();

    QList<BoxSeen> m_seen;
    bool m_answerCancel = false;
    bool m_tickChecks = false;
};

// A course folder in a temporary place, at root()/subPath (subPath may hold spaces, "#",
// non-ASCII letters...). Pages are written relative to it.
class CourseFolder final {
public:
    explicit CourseFolder(const QString& subPath = QStringLiteral("course"));

    QString path() const { return m_path; }
    // Writes a file below the folder, making the folders it needs.
    void write(const QString& relativePath, const QByteArray& contents) const;
    // A small page with the given title and body.
    void writePage(const QString& relativePath, const QString& title, const QString& body = QString()) const;
    // The five start pages of the sections, each titled with its own file name.
    void writeStartPages() const;

private:
    QTemporaryDir m_root;
    QString m_path;
};

// Makes a folder the process's current directory and restores the previous one at the end.
class CurrentDir final {
public:
    explicit CurrentDir(const QString& path);
    ~CurrentDir();
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;

private:
    QByteArray m_previous;
};

// The window opened on a course folder, for a suite of cases that share it: the folder is made
// current, the module strings reset and the home page waited for; at the end the window closes
// and the previous folder is current again.
class WindowOnCourse final {
public:
    explicit WindowOnCourse(const QString& coursePath);
    ~WindowOnCourse();
    WindowOnCourse(const WindowOnCourse&) = delete;
    WindowOnCourse& operator=(const WindowOnCourse&) = delete;

private:
    CurrentDir m_here;
};

// Where the window of a suite opens: the course folder itself.
inline QString courseFolderOf(const CourseFolder& course) {
    return course.path();
}

// The fixture of a suite of cases that share one window on one course. The fixture that derives
// from it (Suite) makes the course in `static std::unique_ptr<Course> makeSuiteCourse()` and may
// prepare the window once it is open in `static void windowOpened()`. Before the first case the
// window opens on the course as WindowOnCourse opens it; after the last it closes, then the course
// goes.
template <class Suite, class Course> class WindowSuite : public testing::Test {
public:
    static void SetUpTestSuite() {
        s_course = Suite::makeSuiteCourse();
        s_window = std::make_unique<WindowOnCourse>(courseFolderOf(*s_course));
        Suite::windowOpened();
    }

    static void TearDownTestSuite() {
        s_window.reset();
        s_course.reset();
    }

    static void windowOpened() {}

protected:
    // Opens the window on the course again, for the cases after one that closed it.
    static void reopenWindow() {
        s_window.reset();
        s_window = std::make_unique<WindowOnCourse>(courseFolderOf(*s_course));
        Suite::windowOpened();
    }

    inline static std::unique_ptr<Course> s_course;

private:
    inline static std::unique_ptr<WindowOnCourse> s_window;
};

} // namespace velnor::guitest
