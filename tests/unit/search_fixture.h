#pragma once

#include "search/searchsink.h"
#include "search/treesearch.h"

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <functional>
#include <sys/types.h>

namespace velnor::test {

// A small folder tree in a temporary folder; paths are raw bytes relative to its root.
class FixtureTree {
public:
    FixtureTree();
    ~FixtureTree();

    const QByteArray& root() const { return m_root; }
    QByteArray path(const QByteArray& relative) const { return m_root + '/' + relative; }

    void folder(const QByteArray& relative, mode_t mode = 0755);
    void file(const QByteArray& relative, const QByteArray& content, mode_t mode = 0644);
    void link(const QByteArray& relative, const QByteArray& target);
    void fifo(const QByteArray& relative);
    void socket(const QByteArray& relative);
    // Makes depth nested folders named segment below relative, each opened relative to the one
    // above (their path may be longer than the system opens by name; folders there already are
    // kept), with a file named name
    // holding content at the bottom. Returns that file's path.
    QByteArray deepFile(const QByteArray& relative, const QByteArray& segment, int depth, const QByteArray& name,
                        const QByteArray& content);
    // Changes a mode now and puts it back when the tree is removed.
    void restrict(const QByteArray& relative, mode_t mode);

private:
    QTemporaryDir m_dir;
    QByteArray m_root;
    QList<QByteArray> m_restricted;
};

struct SearchResult {
    QList<QByteArray> hits;
    QList<HitPlace> places; // each hit's
    int finishedCount = -1;
    int finishedCalls = 0;
};

class RecordingSink final : public SearchSink {
public:
    void fileFound(const SearchHit& hit) override {
        result.hits.append(hit.path);
        result.places.append(hit.place);
    }
    void finished(int hitCount) override {
        result.finishedCount = hitCount;
        ++result.finishedCalls;
    }
    SearchResult result;
};

SearchResult runSearch(const QByteArray& root, const QByteArray& word, int threads = -1,
                       std::function<void(const QByteArray&)> beforeOpen = {});

// The hits in the order the walk must give them, worked out from the order in which the
// system lists the fixture's entries: a plain single-threaded reading of the rule.
QList<QByteArray> expectedHits(const QByteArray& root, const QByteArray& word);

} // namespace velnor::test
