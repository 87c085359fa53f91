// The browser page: its before-navigation event and the URL of the page shown, on real pages.
#include "app/application.h"
#include "app/exception.h"
#include "browser/webpage.h"
#include "gui/guitest.h"

#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace velnor;
using namespace velnor::guitest;

namespace {

struct Seen {
    QUrl target;
    QUrl shown; // shownUrl() while the event runs
};

class BrowserTest : public testing::Test {
protected:
    void SetUp() override {
        m_course.writePage(
            QStringLiteral("a.htm"), QStringLiteral("A"),
            QStringLiteral("<a id=\"toC\" href=\"c.htm\">C</a> <a id=\"mail\" href=\"mailto:ana@example.org\">mail</a>"
                           " <a id=\"stop\" href=\"stop.htm\">stop</a>"));
        m_course.writePage(QStringLiteral("b.htm"), QStringLiteral("B"));
        m_course.writePage(QStringLiteral("c.htm"), QStringLiteral("C"));
        m_course.writePage(QStringLiteral("stop.htm"), QStringLiteral("STOP"));
        m_course.writePage(QStringLiteral("framed.htm"), QStringLiteral("F"),
                           QStringLiteral("<iframe src=\"b.htm\"></iframe>"));
        m_view.resize(400, 300);
        m_page = new WebPage(&m_view);
        m_view.setPage(m_page);
        m_page->setBeforeNavigate([this](const QUrl& url, bool& cancel) {
            m_seen.append({url, m_page->shownUrl()});
            if (url.toString().contains(QStringLiteral("stop"))) {
                cancel = true;
            }
        });
        m_view.show();
    }

    QUrl fileOf(const char* name) const {
        return QUrl::fromLocalFile(m_course.path() + QLatin1Char('/') + QLatin1String(name));
    }

    // Loads a page as the program does and waits for it.
    bool load(const char* name) {
        LoadWatcher watcher(m_page);
        m_page->load(fileOf(name));
        return watcher.wait() && watcher.results().last();
    }

    // Follows a link of the page shown as a user would, and waits for the load to end.
    QList<bool> follow(const char* id) {
        LoadWatcher watcher(m_page);
        m_page->runJavaScript(QStringLiteral("document.getElementById('%1').click();").arg(QLatin1String(id)));
        watcher.wait(1, 10000);
        return watcher.results();
    }

    CourseFolder m_course;
    QWebEngineView m_view;
    WebPage* m_page = nullptr;
    QList<Seen> m_seen;
};

} // namespace

TEST_F(BrowserTest, typedLoad_eventBeforeIt_withTargetAndPageShownBefore) {
    ASSERT_TRUE(load("a.htm"));
    ASSERT_EQ(m_seen.size(), 1);
    EXPECT_EQ(m_seen[0].target, fileOf("a.htm"));
    EXPECT_TRUE(m_seen[0].shown.isEmpty()) << m_seen[0].shown.toString().toStdString();

    m_seen.clear();
    ASSERT_TRUE(load("b.htm"));
    ASSERT_EQ(m_seen.size(), 1);
    EXPECT_EQ(m_seen[0].target, fileOf("b.htm"));
    EXPECT_EQ(m_seen[0].shown, fileOf("a.htm"));
    EXPECT_EQ(m_page->shownUrl(), fileOf("b.htm"));
}

TEST_F(BrowserTest, followedLink_eventWithTarget_shownIsTheLinkingPage) {
    ASSERT_TRUE(load("a.htm"));
    m_seen.clear();
    const QList<bool> results = follow("toC");
    ASSERT_EQ(results, QList<bool>{true});
    ASSERT_EQ(m_seen.size(), 1);
    EXPECT_EQ(m_seen[0].target, fileOf("c.htm"));
    EXPECT_EQ(m_seen[0].shown, fileOf("a.htm"));
    EXPECT_EQ(m_page->shownUrl(), fileOf("c.htm"));
}

TEST_F(BrowserTest, subFrame_raisesTheEventToo) {
    ASSERT_TRUE(load("framed.htm"));
    QList<QUrl> targets;
    for (const Seen& s : m_seen) {
        targets.append(s.target);
    }
    EXPECT_EQ(targets, (QList<QUrl>{fileOf("framed.htm"), fileOf("b.htm")}));
}

TEST_F(BrowserTest, cancelled_loadFails_pageShownStays) {
    ASSERT_TRUE(load("a.htm"));
    EXPECT_EQ(follow("stop"), QList<bool>{false});
    EXPECT_EQ(m_seen.last().target, fileOf("stop.htm"));
    EXPECT_EQ(m_page->shownUrl(), fileOf("a.htm"));

    LoadWatcher watcher(m_page);
    m_page->load(fileOf("stop.htm"));
    ASSERT_TRUE(watcher.wait());
    EXPECT_EQ(watcher.results(), QList<bool>{false});
    EXPECT_EQ(m_page->shownUrl(), fileOf("a.htm"));
}

TEST_F(BrowserTest, mailtoLink_reachesTheEvent) {
    ASSERT_TRUE(load("a.htm"));
    m_seen.clear();
    // Stopped by the handler below, so that nothing is handed to the desktop.
    m_page->setBeforeNavigate([this](const QUrl& url, bool& cancel) {
        m_seen.append({url, m_page->shownUrl()});
        cancel = true;
    });
    m_page->runJavaScript(QStringLiteral("document.getElementById('mail').click();"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_seen.isEmpty(); }, 10000));
    EXPECT_EQ(m_seen[0].target, QUrl(QStringLiteral("mailto:ana@example.org")));
    EXPECT_EQ(m_seen[0].shown, fileOf("a.htm"));
}

TEST_F(BrowserTest, exceptionInTheEvent_boxShown_navigationGoesOn) {
    ASSERT_TRUE(load("a.htm"));
    m_page->setBeforeNavigate(
        [](const QUrl&, bool&) { runReported([] { throw Exception(QStringLiteral("Regula a esuat")); }); });
    BoxCloser boxes;
    LoadWatcher loads(m_page);
    m_page->load(fileOf("b.htm"));
    ASSERT_TRUE(boxes.wait());
    EXPECT_EQ(boxes.seen().first().text, QStringLiteral("Regula a esuat."));
    EXPECT_EQ(boxes.seen().first().icon, QMessageBox::Critical);
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(m_page->shownUrl(), fileOf("b.htm"));
}
