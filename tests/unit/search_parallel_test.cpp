/*
 * Checks that the search reports the same hits in the same order however many threads read, and
 * that its default pool follows the cores the process may use. One tree of awkward entries is
 * searched first by the caller alone, and that result is the reference for each pool size. The
 * sizing test narrows the calling thread's core mask around a search, so the search must start on
 * that same thread.
 */
#include "search/usablecores.h"
#include "search_fixture.h"

#include <climits>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <thread>

using namespace velnor;
using namespace velnor::test;

namespace {

const QByteArray kWord = "cuvant";

// Every kind of entry the walk treats apart, in many folders listed side by side.
void edgeTree(FixtureTree& tree) {
    tree.file("index.htm", kWord);
    tree.file("stdio.h", kWord); // a marker in the start folder only
    // The name has no searched extension, so this file's word is found only through the links to
    // it.
    tree.file("t.txt", kWord);
    tree.folder(".git");
    tree.file(".git/x.c", kWord);
    tree.link("legat.c", "t.txt");         // inside: searched
    tree.link("afara.c", "/etc/hostname"); // outside: not
    // A plain blocking open of a fifo for reading waits for a writer, so a search that opened this
    // one would hang.
    tree.fifo("pipe.c");
    tree.socket("sock.htm");
    // A link to itself: resolving it fails, and the walk must go on.
    tree.link("eu.c", "eu.c");
    tree.file(QByteArray("\xff\xfe-\xe9.c"), kWord);
    tree.folder(QByteArray("\xe9t\xe9"));
    tree.file(QByteArray("\xe9t\xe9/a.c"), kWord);
    for (int a = 0; a < 24; ++a) {
        const QByteArray outer = "d" + QByteArray::number(a);
        tree.folder(outer);
        tree.file(outer + "/.ascuns.c", a % 2 == 0 ? kWord : QByteArray("alt"));
        tree.file(outer + "/x.h", kWord); // no marker below the start folder
        // Following this link to the parent would walk the same folders again and again.
        tree.link(outer + "/sus", "..");
        tree.folder(outer + "/gol");
        for (int b = 0; b < 5; ++b) {
            const QByteArray inner = outer + "/e" + QByteArray::number(b);
            tree.folder(inner);
            for (int i = 0; i < 4; ++i) {
                // The word's place shifts with a, b and i: in d0/e0 files 0 and 3 hold it, in
                // d1/e0 only file 2. In all, 160 of the 480 files do.
                tree.file(inner + "/f" + QByteArray::number(i) + (i % 2 == 0 ? ".c" : ".htm"),
                          (a + b + i) % 3 == 0 ? QByteArray("x") + kWord : QByteArray("nimic"));
            }
        }
    }
    tree.link("d3/e1/spre.c", "../../t.txt");
    tree.folder("adanc");
    const QByteArray segment(100, 'd');
    // Twenty names of 100 bytes with their slashes take 2020 bytes, under Linux's PATH_MAX of
    // 4096; the 45 below take 4545, over it.
    tree.deepFile("adanc", segment, 20, "mijloc.c", kWord);
    tree.deepFile("adanc", segment, 45, "jos.c", kWord);
}

} // namespace

TEST(TreeSearchParallel, edgeTree_poolOfAnySize_sameHitsInTheSameOrderAsTheCallerAlone) {
    FixtureTree tree;
    edgeTree(tree);
    const SearchResult alone = runSearch(tree.root(), kWord, 0);
    // Two empty lists would also compare equal, so the reference must first be shown to hold hits.
    ASSERT_GT(alone.hits.size(), 50);
    EXPECT_TRUE(alone.hits.contains(tree.path("legat.c")));
    EXPECT_FALSE(alone.hits.contains(tree.path("afara.c")));
    EXPECT_TRUE(alone.hits.contains(tree.path(QByteArray("\xff\xfe-\xe9.c"))));
    EXPECT_TRUE(
        std::any_of(alone.hits.begin(), alone.hits.end(), [](const QByteArray& hit) { return hit.size() > PATH_MAX; }));
    for (const int threads : {1, 2, 4, 8, 15, -1}) {
        // Thread timing differs from run to run, so one matching order could be luck.
        for (int run = 0; run < 3; ++run) {
            SCOPED_TRACE(testing::Message() << threads << " threads, run " << run);
            const SearchResult result = runSearch(tree.root(), kWord, threads);
            EXPECT_EQ(result.hits, alone.hits);
            EXPECT_EQ(result.finishedCount, alone.hits.size());
        }
    }
}

namespace {

// Runs f with the calling thread (and so the threads it starts) allowed on the first cores of
// its mask only; false when the mask cannot be set.
template <typename F> bool onFirstCores(int cores, F&& f) {
    cpu_set_t before;
    if (pthread_getaffinity_np(pthread_self(), sizeof before, &before) != 0) {
        return false;
    }
    cpu_set_t fewer;
    CPU_ZERO(&fewer);
    // kept counts allowed cores, not core numbers: from a mask of 2, 3 and 5, asking for two keeps
    // 2 and 3.
    for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < cores; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &fewer);
            ++kept;
        }
    }
    if (pthread_setaffinity_np(pthread_self(), sizeof fewer, &fewer) != 0) {
        return false;
    }
    f();
    // Without this the next call would start from the narrowed mask and could not get its second
    // core.
    pthread_setaffinity_np(pthread_self(), sizeof before, &before);
    return true;
}

} // namespace

TEST(TreeSearchParallel, poolSizedByTheCoresTheProcessMayUse) {
    FixtureTree tree;
    tree.file("a.c", kWord);
    // Read before any narrowing, as it decides which rounds this machine can run.
    const int all = usableCoreCount();
    EXPECT_LE(all, static_cast<int>(std::thread::hardware_concurrency()));
    for (const int cores : {1, 2}) {
        if (cores > all) {
            continue;
        }
        SCOPED_TRACE(cores);
        ASSERT_TRUE(onFirstCores(cores, [&] {
            EXPECT_EQ(usableCoreCount(), cores);
            TreeSearch search(tree.root(), kWord);
            RecordingSink sink;
            search.run(sink);
            // The figure includes the caller's thread, so on one core the caller searches alone.
            EXPECT_EQ(search.stats().threads, cores);
            EXPECT_EQ(sink.result.hits, QList<QByteArray>{tree.path("a.c")});
        }));
    }
    TreeSearch search(tree.root(), kWord);
    // A count set by hand replaces the one taken from the cores, even where fewer are allowed.
    search.setThreadCount(3);
    RecordingSink sink;
    search.run(sink);
    EXPECT_EQ(search.stats().threads, 4); // three besides the caller's
}
