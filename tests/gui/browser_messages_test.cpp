// The program's own message in a page's place, in the real window: a page that cannot be opened (a
// missing file, a refused address), a renderer that dies, and what the message must never be (a
// page of the history, the page shown, a cancelled or replaced navigation's doing).
#include "gui/browser_guitest.h"
#include "window/messagepage.h"
#include "window/tfmain.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

MessagePage* messagePage() {
    return fMain->findChild<MessagePage*>(QStringLiteral("messagePage"));
}

bool messageShown() {
    return messagePage() != nullptr && messagePage()->isVisible();
}

// What the page under the message shows, as text.
QString pageText() {
    return evaluate(QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

QString pagePath(const char* name) {
    return QUrl(courseUrl(QStringLiteral("info/") + QLatin1String(name))).toLocalFile();
}

QString pageUrl(const char* name) {
    return courseUrl(QStringLiteral("info/") + QLatin1String(name));
}

// Loads a URL as the program does and waits until its load has ended; its result.
QList<bool> navigate(const QString& url) {
    LoadWatcher loads(form().webBrowser->page());
    fMain->NavigateTo(url);
    loads.wait();
    QCoreApplication::processEvents();
    return loads.results();
}

// Checks the message shown: Romanian, in the browser's place, holding each expected line.
void expectMessage(const QStringList& lines, const char* name) {
    ASSERT_TRUE(waitUntil(messageShown, 5000)) << name;
    MessagePage* message = messagePage();
    EXPECT_EQ(message->parentWidget(), form().webBrowser->parentWidget()) << name;
    EXPECT_EQ(message->geometry(), form().webBrowser->geometry()) << name;
    EXPECT_EQ(message->accessibleName(), QStringLiteral("Mesaj Velnor")) << name;
    const QString text = message->toPlainText();
    for (const QString& line : lines) {
        EXPECT_TRUE(text.contains(line)) << name << ": " << line.toStdString() << " in\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Meniul functioneaza in continuare"))) << name;
    // The engine's own error page is not what shows.
    const QString page = pageText();
    EXPECT_FALSE(page.contains(QStringLiteral("ERR_"))) << name << ": " << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("couldn't"))) << name << ": " << page.toStdString();
}

// A course whose home page is missing.
class MissingHomeTest : public WindowSuite<MissingHomeTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() {
        auto course = std::make_unique<CourseFolder>(QStringLiteral("fara acasa"));
        for (const char* page : {"info/txContents.htm", "info/ReferC/ReferC.htm", "info/txBooks.htm",
                                 "info/txSearch.htm", "qz417/txArchQZ417.htm"}) {
            course->writePage(QLatin1String(page), QLatin1String(page));
        }
        return course;
    }
};

// One window on the course of three linked pages.
class MessagePageTest : public WindowSuite<MessagePageTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeBrowserCourse(); }

protected:
    void SetUp() override {
        fMain->setInternetProbe([] { return true; });
        ASSERT_TRUE(openPage(pageUrl("txHome.htm")));
        ASSERT_FALSE(messageShown());
    }
};

// A window of its own: the renderer's deaths are counted from its start.
class RendererTest : public WindowSuite<RendererTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeBrowserCourse(); }
};

// Kills the renderer of the window's page as the system would.
bool killRenderer() {
    const qint64 pid = form().webBrowser->page()->renderProcessPid();
    return pid > 0 && ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

} // namespace

TEST_F(MissingHomeTest, missingHomePage_romanianMessageNamingTheFile_menuStillWorks) {
    ASSERT_NO_FATAL_FAILURE(
        expectMessage({QStringLiteral("Fisierul %1 nu poate fi deschis.").arg(pagePath("txHome.htm")),
                       QStringLiteral("Motivul: fisierul nu exista.")},
                      "home page"));
    // The message is no page: nothing is shown, so no rule can request it again.
    EXPECT_TRUE(fMain->LocationURL().isEmpty()) << fMain->LocationURL().toStdString();
    EXPECT_EQ(form().webBrowser->history()->count(), 0);

    LoadWatcher loads(form().webBrowser->page());
    fMain->pContentsClick();
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(fMain->LocationURL(), pageUrl("txContents.htm"));
    EXPECT_EQ(evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("info/txContents.htm"));
}

TEST_F(MessagePageTest, failedLoad_pageShownAndHistoryStay_backNeverLandsOnAMessage) {
    ASSERT_TRUE(openPage(pageUrl("a.htm")));
    EXPECT_EQ(navigate(pageUrl("lipsa.htm")), QList<bool>{false});
    ASSERT_NO_FATAL_FAILURE(
        expectMessage({QStringLiteral("Fisierul %1 nu poate fi deschis.").arg(pagePath("lipsa.htm"))}, "missing page"));
    // The page shown is still the one the student came from: the rules would request it again.
    EXPECT_EQ(fMain->LocationURL(), pageUrl("a.htm"));

    ASSERT_TRUE(openPage(pageUrl("b.htm")));
    EXPECT_FALSE(messageShown());
    for (const QWebEngineHistoryItem& item : form().webBrowser->history()->items()) {
        EXPECT_FALSE(item.url().toString().contains(QStringLiteral("lipsa"))) << item.url().toString().toStdString();
    }
    LoadWatcher back(form().webBrowser->page());
    fMain->browserKeyAction(BrowserKeys::Action::Back);
    ASSERT_TRUE(back.wait());
    EXPECT_EQ(back.results(), QList<bool>{true});
    EXPECT_EQ(fMain->LocationURL(), pageUrl("a.htm"));
    EXPECT_FALSE(messageShown());
}

TEST_F(MessagePageTest, addressThatCannotBeOpened_reasonFromTheTable) {
    // A port nobody listens on: the connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString refused = QStringLiteral("http://127.0.0.1:%1/x.htm").arg(probe.serverPort());
    probe.close();
    const struct {
        QString url;
        QStringList reasons; // any one of them
    } cases[] = {
        {refused, {QStringLiteral("Motivul: conexiunea a fost refuzata.")}},
        // A machine without a network says so before it looks the name up.
        {QStringLiteral("http://nu-exista.invalid/x.htm"),
         {QStringLiteral("Motivul: adresa nu poate fi gasita."),
          QStringLiteral("Motivul: nu exista conexiune la Internet.")}},
    };
    for (const auto& c : cases) {
        const std::string name = c.url.toStdString();
        EXPECT_EQ(navigate(c.url), QList<bool>{false}) << name;
        ASSERT_NO_FATAL_FAILURE(
            expectMessage({QStringLiteral("Adresa %1 nu poate fi deschisa.").arg(c.url)}, name.c_str()));
        const QString text = messagePage()->toPlainText();
        EXPECT_TRUE(std::any_of(c.reasons.begin(), c.reasons.end(), [&](const QString& r) { return text.contains(r); }))
            << name << ": " << text.toStdString();
        EXPECT_EQ(fMain->LocationURL(), pageUrl("txHome.htm")) << name;
    }
}

TEST_F(MessagePageTest, cancelledStoppedOrReplacedNavigation_noMessage) {
    // The block rule cancels a link to a file that is no page.
    // The message, if any, would come with the load's end, before the test hears of it.
    EXPECT_EQ(navigate(courseUrl(QStringLiteral("info/notite.txt"))), QList<bool>{false});
    ASSERT_TRUE(letLoopTurn());
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(fMain->LocationURL(), pageUrl("txHome.htm"));

    // An address that never answers, stopped, then replaced by a newer load.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString slow = QStringLiteral("http://127.0.0.1:%1/incet.htm").arg(silent.serverPort());
    LoadWatcher stopped(form().webBrowser->page());
    fMain->NavigateTo(slow);
    ASSERT_TRUE(waitUntil([&] { return silent.hasPendingConnections(); }, 10000));
    form().webBrowser->page()->triggerAction(QWebEnginePage::Stop);
    ASSERT_TRUE(stopped.wait());
    ASSERT_TRUE(letLoopTurn());
    EXPECT_FALSE(messageShown());

    QSignalSpy started(form().webBrowser->page(), &QWebEnginePage::loadStarted);
    fMain->NavigateTo(slow);
    ASSERT_TRUE(started.wait(10000));
    ASSERT_TRUE(letLoopTurn());
    ASSERT_TRUE(form().webBrowser->page()->isLoading());
    EXPECT_EQ(navigate(pageUrl("b.htm")), QList<bool>{true});
    ASSERT_TRUE(letLoopTurn());
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(fMain->LocationURL(), pageUrl("b.htm"));
}

TEST_F(RendererTest, rendererKilled_pageComesBack_killedAgainSoon_messageThenMenuWorks) {
    ASSERT_TRUE(openPage(pageUrl("a.htm")));
    const qint64 first = form().webBrowser->page()->renderProcessPid();

    LoadWatcher reload(form().webBrowser->page());
    ASSERT_TRUE(killRenderer());
    ASSERT_TRUE(reload.wait()) << "the page did not come back";
    EXPECT_EQ(reload.results(), QList<bool>{true});
    EXPECT_EQ(fMain->LocationURL(), pageUrl("a.htm"));
    EXPECT_EQ(pageText(), QStringLiteral("B"));
    EXPECT_NE(form().webBrowser->page()->renderProcessPid(), first);
    EXPECT_FALSE(messageShown());

    // Dead again within ten seconds: the message, and no reload.
    LoadWatcher none(form().webBrowser->page());
    ASSERT_TRUE(killRenderer());
    ASSERT_TRUE(waitUntil(messageShown, 10000));
    const QString text = messagePage()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina %1 nu mai poate fi afisata.").arg(pagePath("a.htm"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Meniul functioneaza in continuare"))) << text.toStdString();

    LoadWatcher home(form().webBrowser->page());
    fMain->pHomeClick();
    ASSERT_TRUE(home.wait());
    EXPECT_EQ(home.results(), QList<bool>{true});
    // A reload would have come before the next load.
    EXPECT_EQ(none.results().size(), 1);
    EXPECT_FALSE(messageShown());
    EXPECT_EQ(fMain->LocationURL(), pageUrl("txHome.htm"));
    EXPECT_EQ(pageText(), QStringLiteral("A"));
}
