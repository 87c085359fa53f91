// What a page may do by itself, in the real window with the real browser: web pages come from a
// server on the loopback, and the machine is online or offline as the network namespace the
// suite runs in makes it (gui/netns-run.sh): PagesOnline... suites run online, PagesOffline...
// offline, each with the real connection probe. A course page is the teacher's; any other page
// is a stranger, whose dialogs, keys, file inputs and print() must not hold the student.
#include "core/folders.h"
#include "gui/guitest.h"
#include "gui/webserver.h"
#include "system/connectionprobe.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrintDialog>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

const QString InternetMessage = QStringLiteral("EROARE: Conexiunea Internet nu este accesibila!");
const QString SilenceChoice = QStringLiteral("Nu mai arata mesaje de la aceasta pagina");

QWebEnginePage* page() {
    return form().webBrowser->page();
}

QVariant evaluate(const QString& script) {
    return guitest::evaluate(page(), script);
}

bool waitForPage(const QString& condition, int timeoutMs = 15000) {
    return waitUntil([&] { return evaluate(condition).toBool(); }, timeoutMs);
}

// Loads a URL as the program does and waits until its own load has shown it.
bool openPage(const QString& url) {
    return loadPage(url);
}

QString htmlPage(const char* title, const QString& body) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body>%2</body></html>")
        .arg(QLatin1String(title), body);
}

QByteArray webPage(const char* title, const QString& body) {
    return htmlPage(title, body).toUtf8();
}

// The notice bar a stranger's message goes to; nullptr until the first.
QWidget* noticeBar() {
    return fMain->findChild<QWidget*>(QStringLiteral("pageNotice"));
}

QString noticeText() {
    QWidget* bar = noticeBar();
    if (bar == nullptr || !bar->isVisible()) {
        return QString();
    }
    const QList<QLabel*> labels = bar->findChildren<QLabel*>();
    return labels.isEmpty() ? QString() : labels.first()->text();
}

// The print dialogs that opened, each closed with Cancel at once.
class PrintDialogCounter final {
public:
    PrintDialogCounter() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QPrintDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
                    ++m_count;
                    dialog->reject();
                }
            }
        });
        m_timer.start();
    }
    int count() const { return m_count; }

private:
    QTimer m_timer;
    int m_count = 0;
};

template <class Suite> class PagesTest : public WindowSuite<Suite, CourseFolder> {
public:
    // The start pages, and the pages each case adds; the web server goes after the course.
    static std::unique_ptr<CourseFolder> makeSuiteCourse() {
        s_web = std::make_unique<WebServer>();
        auto course = std::make_unique<CourseFolder>(QStringLiteral("curs"));
        course->writeStartPages();
        return course;
    }

    static void TearDownTestSuite() {
        WindowSuite<Suite, CourseFolder>::TearDownTestSuite();
        s_web.reset();
    }

protected:
    // Keys go to the active window.
    void SetUp() override {
        fMain->activateWindow();
        ASSERT_TRUE(waitForActive(fMain));
        fMain->setInternetProbe(internetReachable);
        form().pXSearch->setVisible(false);
        if (QWidget* bar = noticeBar()) {
            bar->hide();
        }
    }

    void TearDown() override { fMain->setInternetProbe(internetReachable); }

    static QString urlOf(const QString& relative) {
        return fileUrl(WindowSuite<Suite, CourseFolder>::s_course->path() + QLatin1Char('/') + relative)
            .toString(QUrl::FullyEncoded);
    }

    // Writes a course page and opens it.
    static bool openCoursePage(const char* name, const QString& body) {
        const QString relative = QStringLiteral("info/") + QLatin1String(name);
        WindowSuite<Suite, CourseFolder>::s_course->write(relative, htmlPage(name, body).toUtf8());
        return openPage(urlOf(relative));
    }

    inline static std::unique_ptr<WebServer> s_web;
};

class PagesOnlineTest : public PagesTest<PagesOnlineTest> {
public:
    static void windowOpened() {
        // The namespace the suite runs in must count itself online, or nothing here is tested.
        ASSERT_TRUE(internetReachable()) << "run this suite through gui/netns-run.sh online";
    }
};

class PagesOfflineTest : public PagesTest<PagesOfflineTest> {
public:
    static void windowOpened() {
        ASSERT_FALSE(internetReachable()) << "run this suite through gui/netns-run.sh offline";
    }
};

} // namespace

// A remote page's alerts, confirms and prompts hold nothing: no box at all, confirm and prompt act
// as Cancel, and the notice bar shows the latest text, which the student may close.
TEST_F(PagesOnlineTest, strangersDialogs_noBox_cancelAnswered_noticeShowsTheLatest) {
    s_web->setPage("dialogs.htm",
                   webPage("REMOTE", QStringLiteral("<script>for (let i = 0; i < 300; i++) alert('mesaj ' + i);"
                                                    "window.c = confirm('sigur?'); window.p = prompt('nume?', 'ana');"
                                                    "window.done = true;</script>")));
    BoxCloser boxes;
    ASSERT_TRUE(openPage(s_web->url("dialogs.htm")));
    ASSERT_TRUE(waitForPage(QStringLiteral("window.done === true")));
    EXPECT_TRUE(boxes.seen().isEmpty()) << boxes.seen().size() << " boxes, the first: "
                                        << (boxes.seen().isEmpty() ? "" : boxes.seen().first().text.toStdString());
    EXPECT_EQ(evaluate(QStringLiteral("window.c")).toBool(), false);
    EXPECT_TRUE(evaluate(QStringLiteral("window.p === null")).toBool());
    ASSERT_TRUE(waitUntil([] { return !noticeText().isEmpty(); }, 5000));
    EXPECT_TRUE(noticeText().endsWith(QStringLiteral(": nume?"))) << noticeText().toStdString();
    EXPECT_TRUE(noticeText().startsWith(QStringLiteral("Pagina 127.0.0.1:"))) << noticeText().toStdString();
    // The bar sits over the page, not over the menu; its close button closes it.
    const QRect bar(noticeBar()->mapTo(fMain, QPoint()), noticeBar()->size());
    const QRect view(form().webBrowser->mapTo(fMain, QPoint()), form().webBrowser->size());
    EXPECT_TRUE(view.contains(bar)) << "notice outside the page";
    auto* close = noticeBar()->findChild<QToolButton*>(QStringLiteral("pageNoticeClose"));
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(noticeBar()->isVisible());
}

// A course page's dialogs are asked in a Romanian box; from the page's second on, the box offers
// to silence the page, and once chosen the page asks nothing more for the run.
TEST_F(PagesOnlineTest, coursePageDialogs_romanianBox_silencedFromTheSecond) {
    QList<BoxSeen> seen;
    {
        BoxCloser boxes;
        boxes.tickChecks(true);
        ASSERT_TRUE(openCoursePage("alerte.htm", QStringLiteral("<script>alert('unu'); alert('doi'); alert('trei');"
                                                                "window.done = true;</script>")));
        ASSERT_TRUE(waitForPage(QStringLiteral("window.done === true")));
        seen = boxes.seen();
    }
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].caption, QStringLiteral("Velnor"));
    EXPECT_EQ(seen[0].text, QStringLiteral("unu"));
    EXPECT_EQ(seen[0].buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(seen[0].checks.isEmpty());
    EXPECT_TRUE(seen[0].modal);
    EXPECT_EQ(seen[1].text, QStringLiteral("doi"));
    EXPECT_EQ(seen[1].checks, QStringList{SilenceChoice});

    // Confirm and prompt: "OK" and "Anuleaza", the answers reach the page.
    BoxCloser answers;
    answers.answerCancel(true);
    ASSERT_TRUE(openCoursePage("intrebari.htm", QStringLiteral("<script>window.c = confirm('sigur?');"
                                                               "window.p = prompt('nume?', 'ana');"
                                                               "window.done = true;</script>")));
    ASSERT_TRUE(waitForPage(QStringLiteral("window.done === true")));
    answers.answerCancel(false);
    ASSERT_EQ(answers.seen().size(), 2);
    EXPECT_EQ(answers.seen()[0].text, QStringLiteral("sigur?"));
    EXPECT_EQ(answers.seen()[0].buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Anuleaza")}));
    EXPECT_EQ(evaluate(QStringLiteral("window.c")).toBool(), false);
    EXPECT_TRUE(evaluate(QStringLiteral("window.p === null")).toBool());
    ASSERT_TRUE(openCoursePage("raspuns.htm", QStringLiteral("<script>window.p = prompt('nume?', 'ana');"
                                                             "window.done = true;</script>")));
    ASSERT_TRUE(waitForPage(QStringLiteral("window.done === true")));
    EXPECT_EQ(evaluate(QStringLiteral("window.p")).toString(), QStringLiteral("ana"));
}

// Leaving a page with a beforeunload handler: a course page's question is asked in Romanian (and
// answered Cancel, the page stays); a stranger's page is left without a question.
TEST_F(PagesOnlineTest, beforeUnload_coursePageAskedInRomanian_strangerLeftWithoutAsking) {
    const QString handler = QStringLiteral("<button id=\"b\">apasa</button><script>"
                                           "addEventListener('beforeunload', e => { e.preventDefault(); "
                                           "e.returnValue = 'x'; });</script>");
    ASSERT_TRUE(openCoursePage("pleci.htm", handler));
    // The engine asks only once the student has acted in the page.
    clickElement(form().webBrowser, QStringLiteral("b"));
    {
        BoxCloser boxes;
        boxes.answerCancel(true);
        fMain->NavigateTo(urlOf(QStringLiteral("info/txBooks.htm")));
        ASSERT_TRUE(boxes.wait(1, 10000));
        EXPECT_EQ(
            boxes.seen()[0].text,
            QStringLiteral("Doriti sa parasiti aceasta pagina? Modificarile facute s-ar putea sa nu fie salvate."));
        EXPECT_EQ(boxes.seen()[0].caption, QStringLiteral("Velnor"));
        // Answered Cancel, the navigation never starts: the page still answers as itself.
        ASSERT_TRUE(letLoopTurn());
        EXPECT_EQ(evaluate(QStringLiteral("location.href")).toString(), urlOf(QStringLiteral("info/pleci.htm")));
        EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/pleci.htm")));
    }
    {
        // Asked again, and answered OK: the page is left.
        BoxCloser boxes;
        LoadWatcher loads(page());
        fMain->NavigateTo(urlOf(QStringLiteral("info/txBooks.htm")));
        ASSERT_TRUE(loads.wait());
        EXPECT_EQ(boxes.seen().size(), 1);
        EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/txBooks.htm")));
    }

    s_web->setPage("pleci.htm", webPage("REMOTE", handler));
    ASSERT_TRUE(openPage(s_web->url("pleci.htm")));
    clickElement(form().webBrowser, QStringLiteral("b"));
    BoxCloser boxes;
    LoadWatcher loads(page());
    fMain->NavigateTo(urlOf(QStringLiteral("info/txBooks.htm")));
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/txBooks.htm")));
    EXPECT_TRUE(boxes.seen().isEmpty());
}

// A stranger's key handler is not the student: an arrow key in a remote page whose handler goes to
// a program or search link starts nothing and shows nothing. A course page's handler still acts.
TEST_F(PagesOnlineTest, strangersKeyHandler_noProgramBoxNoSearch_coursePagesHandlerActs) {
    const QString keys = QStringLiteral("<script>addEventListener('keydown', e => {"
                                        " window.keys = (window.keys || 0) + 1;"
                                        " location.href = window.keys % 2 ? 'absent.EXE' : 'xsearch?w=int'; });"
                                        "</script><p id=\"k\">taste</p>");
    s_web->setPage("taste.htm", webPage("REMOTE", keys));
    ASSERT_TRUE(openPage(s_web->url("taste.htm")));
    clickElement(form().webBrowser, QStringLiteral("k"));
    // The keys go to the page once the click has given it the focus.
    ASSERT_TRUE(waitForPage(QStringLiteral("document.hasFocus()")));
    BoxCloser boxes;
    DecisionWatcher decided;
    for (int i = 1; i <= 4; ++i) {
        // Through the window to the page, which holds the focus; each key once the page has
        // handled the one before (and its navigation has been stopped).
        QTest::keyClick(fMain->windowHandle(), Qt::Key_Down);
        ASSERT_TRUE(waitForPage(QStringLiteral("window.keys >= %1").arg(i))) << i;
    }
    // What the handler's navigations would do comes within their decisions.
    ASSERT_TRUE(decided.wait());
    EXPECT_TRUE(boxes.seen().isEmpty());
    EXPECT_FALSE(form().pXSearch->isVisible());
    EXPECT_EQ(fMain->LocationURL(), s_web->url("taste.htm"));

    ASSERT_TRUE(openCoursePage("taste.htm", keys));
    clickElement(form().webBrowser, QStringLiteral("k"));
    QTest::keyClick(fMain->windowHandle(), Qt::Key_Down);
    ASSERT_TRUE(boxes.wait(1, 10000));
    EXPECT_TRUE(boxes.seen()[0].text.endsWith(QStringLiteral("absent.EXE nu exista!")))
        << boxes.seen()[0].text.toStdString();
}

// The student steps back from a web page to the course and forward again: the web page shows.
TEST_F(PagesOnlineTest, historyForwardToAWebPage_shown) {
    ASSERT_TRUE(openCoursePage("spre-web.htm",
                               QStringLiteral("<a id=\"web\" href=\"%1\">web</a>").arg(s_web->url("lectie.htm"))));
    {
        LoadWatcher loads(page());
        clickElement(form().webBrowser, QStringLiteral("web"));
        ASSERT_TRUE(loads.wait());
        ASSERT_EQ(form().webBrowser->title(), QStringLiteral("WEB"));
    }
    {
        LoadWatcher loads(page());
        QTest::keyClick(fMain->windowHandle(), Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(loads.wait());
        ASSERT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/spre-web.htm")));
    }
    LoadWatcher loads(page());
    QTest::keyClick(fMain->windowHandle(), Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(fMain->LocationURL(), s_web->url("lectie.htm"));
    EXPECT_EQ(form().webBrowser->title(), QStringLiteral("WEB"));
}

// No page gets a file chooser: clicking a file input opens no dialog and gives the page nothing.
TEST_F(PagesOnlineTest, fileInput_opensNoChooser_pageGetsNothing) {
    s_web->setPage(
        "upload.htm",
        webPage("REMOTE", QStringLiteral("<input id=\"f\" type=\"file\" style=\"width:300px;height:60px\">")));
    ASSERT_TRUE(openPage(s_web->url("upload.htm")));
    BoxCloser boxes;
    clickElement(form().webBrowser, QStringLiteral("f"));
    // The chooser is asked for by the click's own action, before the page answers the next script.
    EXPECT_EQ(evaluate(QStringLiteral("1")).toInt(), 1);
    ASSERT_TRUE(letLoopTurn());
    EXPECT_TRUE(boxes.seen().isEmpty()) << boxes.seen().value(0).caption.toStdString();
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('f').files.length")).toInt(), 0);
}

// A page's own print() opens the print dialog once per document, however often it asks; each load
// is a document of its own. The student's Ctrl+P always does.
TEST_F(PagesOnlineTest, pagesOwnPrint_oncePerDocument_studentsCtrlPAlways) {
    const QString printer = QStringLiteral("<script>window.print(); window.print(); window.done = true;</script>");
    PrintDialogCounter dialogs;
    int expected = 0;
    for (const char* name : {"tipar.htm", "tipar.htm", "tipar2.htm"}) {
        ASSERT_TRUE(openCoursePage(name, printer)) << name;
        ASSERT_TRUE(waitForPage(QStringLiteral("window.done === true")));
        // The dialog comes once the page's activation has been read back: before the next load.
        ++expected;
        EXPECT_TRUE(waitUntil([&] { return dialogs.count() == expected; })) << name;
        ASSERT_TRUE(letLoopTurn());
    }
    EXPECT_EQ(dialogs.count(), 3);

    // A remote page that asks three times, then loads itself again, four times over.
    s_web->setPage("tipar.htm", webPage("REMOTE", QStringLiteral("<script>window.print(); window.print();"
                                                                 "window.print();"
                                                                 "const n = Number(location.search.slice(1)) || 0;"
                                                                 "if (n < 4) setTimeout(() => location.href = "
                                                                 "'?' + (n + 1), 300);</script>")));
    LoadWatcher loads(page());
    fMain->NavigateTo(s_web->url("tipar.htm"));
    ASSERT_TRUE(loads.wait(5, 30000));
    // One dialog for each of the five documents; the last may open just after its load ends.
    EXPECT_TRUE(waitUntil([&] { return dialogs.count() == 8; }, 10000));
    ASSERT_TRUE(letLoopTurn());
    EXPECT_EQ(dialogs.count(), 8);

    fMain->activateWindow();
    ASSERT_TRUE(waitForActive(fMain));
    QTest::keyClick(fMain->windowHandle(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return dialogs.count() == 9; }, 10000));
}

// Closing the window while a course page's box is open ends cleanly: the box goes with it. The
// box waits in a loop of its own, so the test acts from a timer inside that loop.
TEST_F(PagesOnlineTest, closingTheWindowWhileABoxIsOpen_boxGoes) {
    QPointer<QWidget> box;
    bool leftOpen = false;
    QElapsedTimer sinceClose;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A page's box holds the window by hand: it is no modal window of Qt's.
        QWidget* modal = fMain->findChild<QDialog*>(QStringLiteral("pageDialog"));
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        if (box == nullptr && !sinceClose.isValid()) {
            box = modal;
            sinceClose.start();
            fMain->close();
        } else if (sinceClose.elapsed() > 5000) {
            leftOpen = true;
            modal->close(); // so that the suite goes on
        }
    });
    poll.start();
    s_course->write(QStringLiteral("info/tarziu.htm"),
                    htmlPage("tarziu", QStringLiteral("<script>alert('inchide-ma');</script>")).toUtf8());
    fMain->NavigateTo(urlOf(QStringLiteral("info/tarziu.htm")));
    ASSERT_TRUE(waitUntil([&] { return sinceClose.isValid() && (box == nullptr || !box->isVisible()); }, 20000));
    EXPECT_FALSE(leftOpen);
    EXPECT_FALSE(fMain->isVisible());
    poll.stop();
    reopenWindow();
}

// Offline, a page's own Internet navigations (a frame, a timer) are stopped without a word; the
// student's own link, and their new-window link, get the message once each.
TEST_F(PagesOfflineTest, pagesOwnInternetNavigations_noBox_studentsLinksGetOne) {
    BoxCloser boxes;
    DecisionWatcher pageTries;
    ASSERT_TRUE(openCoursePage(
        "cadre.htm",
        QStringLiteral("<iframe src=\"%1\"></iframe>"
                       "<a id=\"web\" href=\"%1\">web</a> <a id=\"nou\" href=\"%1\" target=\"_blank\">nou</a>"
                       "<script>let n = 0; const t = setInterval(() => {"
                       " if (++n > 20) { clearInterval(t); window.done = true; return; }"
                       " location.href = '%1'; }, 50);</script>")
            .arg(s_web->url("x.htm"))));
    ASSERT_TRUE(waitForPage(QStringLiteral("window.done === true")));
    // The page's own tries have met the rules (a box would come within the decision).
    ASSERT_TRUE(waitUntil([&] { return pageTries.urls().contains(s_web->url("x.htm")); }));
    EXPECT_TRUE(boxes.seen().isEmpty()) << boxes.seen().size() << " boxes";

    DecisionWatcher clicks;
    clickElement(form().webBrowser, QStringLiteral("web"));
    ASSERT_TRUE(boxes.wait(1, 10000));
    clickElement(form().webBrowser, QStringLiteral("nou"));
    ASSERT_TRUE(boxes.wait(2, 10000));
    // Each click's navigation decided, its box within: no third.
    ASSERT_TRUE(clicks.wait(2));
    ASSERT_EQ(boxes.seen().size(), 2);
    for (const BoxSeen& box : boxes.seen()) {
        EXPECT_EQ(box.text, InternetMessage);
    }
    EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/cadre.htm")));
}

// Offline, the student's step forward to a web page gets the Internet message, not the engine's
// error page; the course page stays.
TEST_F(PagesOfflineTest, historyForwardToAWebPage_internetMessage) {
    ASSERT_TRUE(openCoursePage("spre-web.htm",
                               QStringLiteral("<a id=\"web\" href=\"%1\">web</a>").arg(s_web->url("lectie.htm"))));
    // Online for a moment, to put the web page in the history.
    fMain->setInternetProbe([] { return true; });
    {
        LoadWatcher loads(page());
        clickElement(form().webBrowser, QStringLiteral("web"));
        ASSERT_TRUE(loads.wait());
    }
    {
        LoadWatcher loads(page());
        QTest::keyClick(fMain->windowHandle(), Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(loads.wait());
    }
    fMain->setInternetProbe(internetReachable);
    BoxCloser boxes;
    LoadWatcher stopped(page());
    QTest::keyClick(fMain->windowHandle(), Qt::Key_Right, Qt::AltModifier);
    ASSERT_TRUE(boxes.wait(1, 10000));
    EXPECT_EQ(boxes.seen()[0].text, InternetMessage);
    // Stopped: once the step is over, the page shown is still the course's.
    ASSERT_TRUE(stopped.wait());
    EXPECT_EQ(stopped.results(), QList<bool>{false});
    EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/spre-web.htm")));
}
