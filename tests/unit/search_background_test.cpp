// The search beside its owner's thread: only the latest search reports, a stopped one never, and
// its owner may go while it runs.
#include "search/backgroundsearch.h"
#include "unit/search_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using velnor::test::FixtureTree;

namespace {

// Gives each test its own tree of files, while one application object serves them all, since the
// searches' signals need an event loop.
class BackgroundSearchTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static because QCoreApplication keeps a reference to argc and uses argv for as long as
        // it lives.
        static int argc = 1;
        static char name[] = "search_background_test";
        static char* argv[] = {name, nullptr};
        s_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // Ends the application here rather than among the static objects destroyed at exit.
    static void TearDownTestSuite() { s_app.reset(); }

    // The tests count on this content: "cuvant" is in ten files, a.c, sub/b.htm and the eight in
    // mare, while "nimic" is only in sub/c.c.
    void SetUp() override {
        m_tree.file("a.c", "int cuvant;\n");
        m_tree.folder("sub");
        m_tree.file("sub/b.htm", "<p>cuvant</p>\n");
        m_tree.file("sub/c.c", "nimic\n");
        // Something to read, so that a stop lands while the search runs.
        m_tree.folder("mare");
        // Eight files of 1 MiB, each with the word at its very end, so a search has to read them
        // through.
        for (int i = 0; i < 8; ++i) {
            m_tree.file("mare/" + QByteArray::number(i) + ".c", QByteArray(1 << 20, 'x') + "cuvant\n");
        }
    }

    // Every report made while the owner's thread runs its events for up to ms milliseconds.
    static QList<QList<QByteArray>> reportsWithin(BackgroundSearch& search, int ms) {
        QList<QList<QByteArray>> reports;
        QList<QByteArray> found;
        QEventLoop loop;
        // With the loop as context, the handlers run in the owner's thread and are disconnected
        // when the loop goes, before the lists they refer to.
        QObject::connect(&search, &BackgroundSearch::found, &loop, [&](const QList<SearchHit>& hits) {
            for (const SearchHit& hit : hits) {
                found.append(hit.path);
            }
        });
        QObject::connect(&search, &BackgroundSearch::finished, &loop, [&](int hitCount) {
            EXPECT_EQ(hitCount, found.size());
            // Moves the gathered hits into the report and leaves the list empty, so hits that come
            // after the end are caught by the last check.
            reports.append(std::exchange(found, {}));
            QTimer::singleShot(200, &loop, &QEventLoop::quit); // a second report would come by then
        });
        // Ends the wait when no search reports at all.
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_TRUE(found.isEmpty()) << "hits came after the end, or from a search that did not end";
        return reports;
    }

    FixtureTree m_tree;
    static std::unique_ptr<QCoreApplication> s_app;
};

std::unique_ptr<QCoreApplication> BackgroundSearchTest::s_app;

} // namespace

TEST_F(BackgroundSearchTest, search_reportsOnceOnTheOwnersThread_hitsAsTheTreeSearchFindsThem) {
    BackgroundSearch search;
    search.start(m_tree.root(), "cuvant");
    EXPECT_TRUE(search.isRunning());
    const QList<QList<QByteArray>> reports = reportsWithin(search, 60000);
    ASSERT_EQ(reports.size(), 1);
    // One for a.c, one for sub/b.htm and eight for mare.
    EXPECT_EQ(reports[0].size(), 10);
    EXPECT_TRUE(reports[0].contains(m_tree.path("a.c")));
    EXPECT_TRUE(reports[0].contains(m_tree.path("sub/b.htm")));
    EXPECT_FALSE(search.isRunning());
}

TEST_F(BackgroundSearchTest, newSearchWhileOneRuns_onlyTheLatestReports) {
    BackgroundSearch search;
    search.start(m_tree.root(), "cuvant");
    // Started while the first search still has 8 MiB to read; none of its ten hits may slip into
    // this one's report.
    search.start(m_tree.root(), "nimic");
    const QList<QList<QByteArray>> reports = reportsWithin(search, 60000);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0], QList<QByteArray>{m_tree.path("sub/c.c")});
}

TEST_F(BackgroundSearchTest, stop_endsAtOnce_nothingReported_nextSearchReports) {
    BackgroundSearch search;
    search.start(m_tree.root(), "cuvant");
    QElapsedTimer stopping;
    stopping.start();
    search.stop();
    EXPECT_LT(stopping.elapsed(), 1000);
    EXPECT_FALSE(search.isRunning());
    // The loop runs for half a second because a late report would only be delivered while events
    // are handled.
    EXPECT_TRUE(reportsWithin(search, 500).isEmpty());
    // A stopped search object can be started again.
    search.start(m_tree.root(), "nimic");
    EXPECT_EQ(reportsWithin(search, 60000).size(), 1);
}

TEST_F(BackgroundSearchTest, ownerGoesWhileTheSearchRuns_threadEndsWithIt) {
    auto search = std::make_unique<BackgroundSearch>();
    search->start(m_tree.root(), "cuvant");
    // Destroyed while its thread is still reading, so the destructor has to end the thread first.
    search.reset();
    // What the ended thread posted is dropped with its receiver.
    QCoreApplication::processEvents();
}
