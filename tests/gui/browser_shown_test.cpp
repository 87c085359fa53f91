// What the content area shows, in the real window: the program's message stands in a page's place
// (the find and Alt+Left act on it, not on the page under it), and a page whose renderer runs a
// script without end does not keep the menu's pages out.
#include "gui/browser_guitest.h"
#include "gui/webserver.h"
#include "window/findbar.h"
#include "window/findtexts.h"
#include "window/messagepage.h"
#include "window/tfmain.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Runs the event loop until a condition holds, looked at right after a watched signal or a watched
// object's show or hide has been handled, or until the bound has passed; whether the condition held.
class Until final : public QObject {
public:
    explicit Until(std::function<bool()> done) : m_done(std::move(done)) {}

    template <typename Sender, typename Signal> Until& signal(Sender* sender, Signal which) {
        connect(sender, which, this, [this] { QTimer::singleShot(0, this, [this] { check(); }); });
        return *this;
    }
    Until& shownOrHidden(QObject* object) {
        object->installEventFilter(this);
        return *this;
    }
    bool wait(int boundMs) {
        if (m_done()) {
            return true;
        }
        QTimer::singleShot(boundMs, &m_loop, &QEventLoop::quit);
        m_loop.exec();
        return m_done();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            QTimer::singleShot(0, this, [this] { check(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check() {
        if (m_done()) {
            m_loop.quit();
        }
    }

    std::function<bool()> m_done;
    QEventLoop m_loop;
};

QWebEnginePage* page() {
    return form().webBrowser->page();
}

MessagePage* messagePage() {
    return fMain->findChild<MessagePage*>(QStringLiteral("messagePage"));
}

bool messageShown() {
    return messagePage()->isVisible();
}

bool waitMessage(bool shown) {
    return Until([shown] { return messageShown() == shown; }).shownOrHidden(messagePage()).wait(10000);
}

// Waits for the next load that ends; whether it ended, and shown the given page.
bool waitShown(const QString& url, int boundMs = 10000) {
    bool ended = false;
    Until until([&] { return ended && fMain->LocationURL() == url; });
    QObject::connect(page(), &QWebEnginePage::loadFinished, &until, [&](bool ok) { ended = ok; });
    return until.signal(page(), &QWebEnginePage::loadFinished).wait(boundMs);
}

FindBar* bar() {
    return fMain->findChild<FindBar*>();
}

QString countText() {
    return bar()->findChild<QLabel*>(QStringLiteral("findCount"))->text();
}

// Ctrl+F, then the word typed over whatever the box holds, key by key, as the student types.
void findWord(const char* word) {
    pressKey(Qt::Key_F, Qt::ControlModifier);
    ASSERT_NE(bar(), nullptr);
    ASSERT_TRUE(bar()->isVisible());
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeInWindow(QLatin1String(word));
}

QString pageUrl(const char* name) {
    return courseUrl(QStringLiteral("info/") + QLatin1String(name));
}

// The word six times.
const char* const PointeriBody = "<h1>Pointeri</h1><p>Pointeri si adrese. Pointeri la functii. Pointeri constanti."
                                 " Pointeri si tablouri. Pointeri.</p>";

std::unique_ptr<CourseFolder> makeShownCourse() {
    auto course = std::make_unique<CourseFolder>(QStringLiteral("curs"));
    course->writeStartPages();
    course->writePage(QStringLiteral("info/intro.htm"), QStringLiteral("intro"), QStringLiteral("<p>Introducere</p>"));
    course->writePage(QStringLiteral("info/l06.htm"), QStringLiteral("Lectia 6"), QLatin1String(PointeriBody));
    // Once loaded, a script that never ends: in the page itself, or in a frame of the course.
    const QString loop = QStringLiteral("<p>Bucla</p><script>window.onload = function () {"
                                        " setTimeout(function () { for (;;) {} }, 0); };</script>");
    course->writePage(QStringLiteral("info/bucla.htm"), QStringLiteral("bucla"), loop);
    course->writePage(QStringLiteral("info/cadru.htm"), QStringLiteral("cadru"),
                      QStringLiteral("<p>Cadru</p><iframe src=\"bucla.htm\"></iframe>"));
    return course;
}

// Keys go where the window system sends them: to the active window.
void activateWindow() {
    fMain->activateWindow();
    EXPECT_TRUE(Until([] { return QGuiApplication::focusWindow() == fMain->windowHandle(); })
                    .signal(qApp, &QGuiApplication::focusWindowChanged)
                    .wait(5000));
}

bool killRenderer() {
    const qint64 pid = page()->renderProcessPid();
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

// One window for the message over a page that could not be opened.
class MessageShownTest : public WindowSuite<MessageShownTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeShownCourse(); }
    static void windowOpened() { activateWindow(); }
};

// A window of its own: the renderer's deaths are counted from its start.
class RendererGoneTest : public WindowSuite<RendererGoneTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeShownCourse(); }
    static void windowOpened() { activateWindow(); }
};

class HungRendererTest : public WindowSuite<HungRendererTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeShownCourse(); }
    static void windowOpened() {
        fMain->setInternetProbe([] { return true; });
    }
};

} // namespace

TEST_F(MessageShownTest, missingLink_findCountsTheMessage_altLeftShowsTheLessonUnderIt) {
    ASSERT_TRUE(openPage(pageUrl("intro.htm")));
    ASSERT_TRUE(openPage(pageUrl("l06.htm")));
    fMain->NavigateTo(pageUrl("lipsa.htm"));
    ASSERT_TRUE(waitMessage(true));

    // The hidden lesson holds the word six times: the message holds it not once.
    ASSERT_NO_FATAL_FAILURE(findWord("Pointeri"));
    EXPECT_EQ(countText().toStdString(), findCountText(0, 0).toStdString());
    ASSERT_NO_FATAL_FAILURE(findWord("Meniul"));
    EXPECT_EQ(countText().toStdString(), findCountText(1, 1).toStdString());
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(bar()->isVisible());

    // Back from the message: the lesson it covered, as it was; the next step back is the page
    // before the lesson.
    pressKey(Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(waitMessage(false));
    EXPECT_EQ(fMain->LocationURL(), pageUrl("l06.htm"));
    pressKey(Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(waitShown(pageUrl("intro.htm"))) << fMain->LocationURL().toStdString();
}

TEST_F(MessageShownTest, messageShown_findBarOverThePageCloses_findAfterwardsIsThePages) {
    ASSERT_TRUE(openPage(pageUrl("l06.htm")));
    ASSERT_NO_FATAL_FAILURE(findWord("Pointeri"));
    fMain->NavigateTo(pageUrl("lipsa.htm"));
    ASSERT_TRUE(waitMessage(true));
    // The bar over the page does not stay over the message, counting what is not shown.
    EXPECT_FALSE(bar()->isVisible());

    pressKey(Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(waitMessage(false));
    // The lesson shown again is what the find counts (the browser's find as the word is typed
    // goes on from where the shorter word was found: any of the six may be the current one).
    ASSERT_NO_FATAL_FAILURE(findWord("Pointeri"));
    const auto countsSix = [] {
        for (int current = 1; current <= 6; ++current) {
            if (countText() == findCountText(current, 6)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(Until(countsSix).signal(page(), &QWebEnginePage::findTextFinished).wait(10000))
        << countText().toStdString();
    pressKey(Qt::Key_Escape);
}

TEST_F(RendererGoneTest, renderersDiedTwice_findCountsTheMessage_altLeftLoadsThePageAgain) {
    ASSERT_TRUE(openPage(pageUrl("intro.htm")));
    ASSERT_TRUE(openPage(pageUrl("l06.htm")));
    ASSERT_TRUE(killRenderer());
    ASSERT_TRUE(waitShown(pageUrl("l06.htm")));
    ASSERT_TRUE(killRenderer());
    ASSERT_TRUE(waitMessage(true));

    ASSERT_NO_FATAL_FAILURE(findWord("Meniul"));
    EXPECT_EQ(countText().toStdString(), findCountText(1, 1).toStdString());
    ASSERT_NO_FATAL_FAILURE(findWord("Pointeri"));
    EXPECT_EQ(countText().toStdString(), findCountText(0, 0).toStdString());
    pressKey(Qt::Key_Escape);

    // Back from the message: the lesson whose renderer died, in a new one.
    pressKey(Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(waitShown(pageUrl("l06.htm"))) << fMain->LocationURL().toStdString();
    EXPECT_FALSE(messageShown());
}

TEST_F(HungRendererTest, pageRunningAScriptWithoutEnd_menuItemShowsItsPage) {
    // A stranger's page that does the same: its renderer is not the course's.
    WebServer web(
        "<!DOCTYPE html><html><head><title>strain</title></head><body><p>Strain</p><script>"
        "window.onload = function () { setTimeout(function () { for (;;) {} }, 0); };</script></body></html>");
    for (const QString& busy : {pageUrl("bucla.htm"), pageUrl("cadru.htm"), web.url("bucla.htm")}) {
        const std::string name = busy.toStdString();
        // Loaded, not asked anything: its renderer will not answer a script.
        LoadWatcher loaded(page());
        fMain->NavigateTo(busy);
        ASSERT_TRUE(loaded.wait()) << name;
        const qint64 hung = page()->renderProcessPid();
        QElapsedTimer clock;
        clock.start();
        clickMouse(form().pContents);
        EXPECT_TRUE(waitShown(pageUrl("txContents.htm"))) << name << ": " << fMain->LocationURL().toStdString();
        std::cout << "[ figure ] " << name << ": \"Tutorial\" shown " << clock.elapsed() << " ms after the click"
                  << std::endl;
        EXPECT_NE(page()->renderProcessPid(), hung) << name;
        EXPECT_FALSE(messageShown()) << name;
    }
    // The renderer that was replaced is not counted as one that died: the next death reloads.
    ASSERT_TRUE(killRenderer());
    EXPECT_TRUE(waitShown(pageUrl("txContents.htm")));
    EXPECT_FALSE(messageShown());
}

TEST_F(HungRendererTest, slowServer_rendererThatAnswersIsKept) {
    // A server that answers after 2.5 s: the load waits, the renderer goes on answering.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QTimer::singleShot(2500, socket, [socket] {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n"
                              "<!DOCTYPE html><html><head><title>incet</title></head><body>incet</body></html>");
                socket->disconnectFromHost();
            });
        }
    });
    ASSERT_TRUE(openPage(pageUrl("intro.htm")));
    int deaths = 0;
    const QMetaObject::Connection died =
        QObject::connect(page(), &QWebEnginePage::renderProcessTerminated, [&deaths] { ++deaths; });
    const QString slow = QStringLiteral("http://127.0.0.1:%1/incet.htm").arg(server.serverPort());
    fMain->NavigateTo(slow);
    EXPECT_TRUE(waitShown(slow));
    QObject::disconnect(died);
    // The course page's renderer, asked while the load waited, was never killed.
    EXPECT_EQ(deaths, 0);
}
