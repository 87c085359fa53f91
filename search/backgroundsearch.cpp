#include "search/backgroundsearch.h"

#include "search/searchsink.h"
#include "search/treesearch.h"

#include <exception>
#include <thread>

namespace velnor {

struct BackgroundSearch::Run final : SearchSink {
    Run(const QByteArray& root, const QByteArray& word, int generation) : search(root, word), generation(generation) {}

    void fileFound(const QByteArray& path) override { hits.append(path); }
    void finished(int) override {}

    TreeSearch search;
    const int generation;
    QList<QByteArray> hits;
    std::exception_ptr failure;
    std::thread thread;
};

BackgroundSearch::BackgroundSearch(QObject* parent) : QObject(parent) {}

BackgroundSearch::~BackgroundSearch() {
    stop();
}

void BackgroundSearch::start(const QByteArray& root, const QByteArray& word, bool caseSensitive,
                             std::shared_ptr<const HeldFolder> startFolder) {
    stop();
    m_run = std::make_unique<Run>(root, word, ++m_generation);
    Run* run = m_run.get();
    run->search.setCaseSensitive(caseSensitive);
    run->search.setStartFolder(std::move(startFolder));
    const int generation = run->generation;
    run->thread = std::thread([this, run, generation] {
        try {
            run->search.run(*run);
        } catch (...) {
            run->failure = std::current_exception();
        }
        // Delivered only while this object lives: a search stopped meanwhile has been joined
        // before its owner goes, and its generation is no longer the latest.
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
}

void BackgroundSearch::ended(int generation) {
    if (m_run == nullptr || m_run->generation != generation) {
        return; // a search stopped since
    }
    m_run->thread.join();
    const std::unique_ptr<Run> run = std::move(m_run);
    if (run->failure) {
        emit failed();
        std::rethrow_exception(run->failure);
    }
    emit finished(run->hits);
}

} // namespace velnor
