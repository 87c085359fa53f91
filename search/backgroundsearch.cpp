#include "search/backgroundsearch.h"

#include "search/treesearch.h"

#include <QTimer>
#include <exception>
#include <mutex>
#include <thread>

namespace velnor {

// The sink on the search's threads: hits wait in one list until the owner's thread takes them,
// and one event at a time is posted for them.
struct BackgroundSearch::Run final : SearchSink {
    Run(BackgroundSearch* owner, const QByteArray& root, const QByteArray& word, int generation)
        : owner(owner), search(root, word), generation(generation) {}

    void fileFound(const SearchHit& hit) override {
        const std::lock_guard<std::mutex> lock(mutex);
        waiting.append(hit);
        if (waiting.size() == 1) {
            // Delivered only while the owner lives: a search stopped meanwhile has been joined
            // before its owner goes, and its generation is no longer the latest.
            QMetaObject::invokeMethod(
                owner, [owner = owner, generation = generation] { owner->deliver(generation); }, Qt::QueuedConnection);
        }
    }
    void finished(int count) override { hitCount = count; }

    QList<SearchHit> take() {
        const std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(waiting, {});
    }

    BackgroundSearch* const owner;
    TreeSearch search;
    const int generation;
    std::mutex mutex;
    QList<SearchHit> waiting;
    int hitCount = 0;
    std::exception_ptr failure;
    std::thread thread;
};

BackgroundSearch::BackgroundSearch(QObject* parent) : QObject(parent), m_handOverTimer(new QTimer(this)) {
    m_handOverTimer->setSingleShot(true);
    connect(m_handOverTimer, &QTimer::timeout, this, &BackgroundSearch::handOver);
}

BackgroundSearch::~BackgroundSearch() {
    stop();
}

void BackgroundSearch::start(const QByteArray& root, const QByteArray& word, SearchChoices choices,
                             std::shared_ptr<const HeldFolder> startFolder) {
    stop();
    m_sinceHandOver.start(); // a search that ends within the first interval hands over once
    m_run = std::make_unique<Run>(this, root, word, ++m_generation);
    Run* run = m_run.get();
    run->search.setCaseSensitive(choices.caseSensitive);
    run->search.setPageTextOnly(choices.pageTextOnly);
    run->search.setStartFolder(std::move(startFolder));
    const int generation = run->generation;
    run->thread = std::thread([this, run, generation] {
        try {
            run->search.run(*run);
        } catch (...) {
            run->failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [this, generation] { ended(generation); }, Qt::QueuedConnection);
    });
}

void BackgroundSearch::stop() {
    if (m_run == nullptr) {
        return;
    }
    m_run->search.stop();
    m_run->thread.join();
    m_run.reset();
    m_handOverTimer->stop();
}

void BackgroundSearch::deliver(int generation) {
    if (m_run == nullptr || m_run->generation != generation) {
        return; // a search stopped since
    }
    const qint64 since = m_sinceHandOver.elapsed();
    if (since < kHandOverMs) {
        if (!m_handOverTimer->isActive()) {
            m_handOverTimer->start(int(kHandOverMs - since));
        }
        return;
    }
    handOver();
}

void BackgroundSearch::handOver() {
    m_handOverTimer->stop();
    if (m_run == nullptr) {
        return;
    }
    const QList<SearchHit> hits = m_run->take();
    if (!hits.isEmpty()) {
        m_sinceHandOver.start();
        emit found(hits);
    }
}

void BackgroundSearch::ended(int generation) {
    if (m_run == nullptr || m_run->generation != generation) {
        return; // a search stopped since
    }
    m_run->thread.join();
    try {
        handOver();
    } catch (...) {
        // A receiver of found() that throws ends the search all the same, as it did while the
        // search ran: the end is told, then what it threw goes on.
        finish(generation);
        throw;
    }
    finish(generation);
}

void BackgroundSearch::finish(int generation) {
    // found() may have started or stopped a search meanwhile.
    if (m_run == nullptr || m_run->generation != generation) {
        return;
    }
    const std::unique_ptr<Run> run = std::move(m_run);
    if (run->failure) {
        emit failed();
        std::rethrow_exception(run->failure);
    }
    emit finished(run->hitCount);
}

} // namespace velnor
