#include "search_fixture.h"

#include <gtest/gtest.h>

using namespace velnor::test;

namespace {

const QByteArray kWord = "cuvant";

} // namespace

// Thousands of files over a few levels of folders, read by several threads at once: the
// case the thread-sanitized run of .ci/run watches for races between the walk and the readers.
TEST(TreeSearchManyFiles, thousandsOfFilesManyThreads_sameHitsInWalkOrder) {
    FixtureTree tree;
    int n = 0;
    for (int a = 0; a < 8; ++a) {
        const QByteArray outer = "d" + QByteArray::number(a);
        tree.folder(outer);
        for (int b = 0; b < 6; ++b) {
            const QByteArray folder = outer + "/e" + QByteArray::number(b);
            tree.folder(folder);
            for (int i = 0; i < 60; ++i, ++n) {
                QByteArray content(static_cast<qsizetype>((n * 7919) % 9000), 'z');
                if (n % 5 == 0) {
                    content.insert((n * 104729) % (content.size() + 1), kWord);
                }
                tree.file(folder + "/f" + QByteArray::number(i) + (i % 2 == 0 ? ".c" : ".htm"), content);
            }
        }
    }
    ASSERT_EQ(n, 2880);
    const QList<QByteArray> expected = expectedHits(tree.root(), kWord);
    ASSERT_EQ(expected.size(), n / 5);
    for (const int threads : {3, 8}) {
        SCOPED_TRACE(threads);
        const SearchResult result = runSearch(tree.root(), kWord, threads);
        EXPECT_EQ(result.hits, expected);
        EXPECT_EQ(result.finishedCount, expected.size());
    }
}
