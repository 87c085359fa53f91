#pragma once

#include "search/searchsink.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <memory>

class QTimer;

namespace velnor {

class HeldFolder;

// How a search seeks the word: its letters in their case or in either (TreeSearch::setCaseSensitive),
// pages' bytes or their shown text (TreeSearch::setPageTextOnly).
struct SearchChoices {
    bool caseSensitive = true;
    bool pageTextOnly = false;
};

// A tree search that runs on a thread of its own while its owner's thread goes on. One search at a
// time: starting another stops the one under way, and only the latest one reports.
class BackgroundSearch final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BackgroundSearch)

public:
    explicit BackgroundSearch(QObject* parent = nullptr);
    // Stops a search under way and waits for its thread, which ends within one read of a file.
    ~BackgroundSearch() override;

    // Starts searching the tree below root (raw bytes) for the word as chosen; listed from
    // startFolder when there is one (TreeSearch::setStartFolder).
    void start(const QByteArray& root, const QByteArray& word, SearchChoices choices = {},
               std::shared_ptr<const HeldFolder> startFolder = {});
    // Stops the search under way, if any: it reports nothing more. Returns once its thread has ended.
    void stop();
    bool isRunning() const { return m_run != nullptr; }

signals:
    // Files that hold the word, in the order of the walk, as the search finds them: the first at
    // once, then those found meanwhile at most every kHandOverMs (each hand-over costs a list a
    // layout of all its rows), each after those before it. Comes on the owner's thread.
    void found(const QList<velnor::SearchHit>& hits);
    // The search is over, every hit given by found() before.
    void finished(int hitCount);
    // The search threw instead: this comes, then what it threw is thrown again on the owner's
    // thread, from the event that brings it.
    void failed();

public:
    static constexpr int kHandOverMs = 250;

private:
    struct Run;
    void deliver(int generation);
    void handOver();
    void ended(int generation);
    void finish(int generation);

    std::unique_ptr<Run> m_run;
    int m_generation = 0;
    QElapsedTimer m_sinceHandOver; // since the last hits were handed over
    QTimer* m_handOverTimer;
};

} // namespace velnor
