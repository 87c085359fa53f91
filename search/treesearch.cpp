#include "search/treesearch.h"

#include "core/openbelow.h"
#include "core/realfolder.h"
#include "core/uniquefd.h"
#include "search/adaptivemutex.h"
#include "search/filescan.h"
#include "search/folderlisting.h"
#include "search/textdecoding.h"
#include "search/usablecores.h"
#include "search/walkorder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velnor {

bool nameHasSearchMarker(std::string_view name, bool inStartFolder) {
    for (std::size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.', dot + 1)) {
        const std::string_view rest = name.substr(dot + 1);
        if (rest.empty()) {
            break;
        }
        const char c = rest.front();
        if (c == 'c' || c == 'C' || (inStartFolder && (c == 'h' || c == 'H')) || rest.substr(0, 3) == "htm") {
            return true;
        }
    }
    return false;
}

namespace {

using walk::Candidate;
using walk::Folder;
using walk::WalkOrder;

// Above this many folders whose files are listed but not all read, no folder is listed until
// some are: the readers stay near the walk's front, so that the first hits come early.
constexpr int kMaxUnreadFolders = 128;
// The most files a thread takes at once while many wait: each take is a turn of the tree's lock.
constexpr std::size_t kMaxBatch = 32;

// Non-blocking, so that a file turned into a FIFO since the listing cannot hold us.
constexpr int kOpenFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// The state shared by the threads of one run. Each of them lists folders and reads files,
// whichever is waiting: folders first, the one listed last first, while fewer than
// kMaxUnreadFolders folders keep unread files.
//
// The threads of the pool each keep a file table of their own (unshare(CLONE_FILES)): on one
// shared table, every open and close of tens of thousands of files takes the same lock, and on the
// kernel's source fifteen threads took half as long again. So no descriptor passes between threads:
// each folder is opened by its path below the start folder, whose descriptor is open before the
// pool starts, following no link on the way (openBelow), and its files relative to it by the thread
// that reads them. A pool thread's table holds the process's other descriptors, as they were at its
// start, until the search ends.
class SearchRun {
public:
    // startFolder: the start folder held, or null to open root by its name.
    // pageWord: the word sought in pages' shown text, or null to match pages on their bytes.
    SearchRun(const QByteArray& root, const HeldFolder* startFolder, const WordMatch& finder, const WordMatch* pageWord,
              const TreeSearch::Hooks& hooks, const std::atomic<bool>& stop, SearchSink& sink);
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    // Lists and reads until nothing is left, or the run is stopped or has failed.
    void work();
    // The same on a thread of the pool, with a file table of its own: an exception ends the run
    // and is kept for failure().
    void workOnThread() noexcept;
    // An exception on the caller's thread: the other threads end too.
    void abandon();
    std::exception_ptr failure() const { return m_failure; }
    // Once every thread has stopped: the run's figures.
    TreeSearch::Stats stats() const;

private:
    // One thread's own: its buffers, the folder whose files it reads now, its figures.
    struct Worker {
        std::vector<char> listing = std::vector<char>(32 * 1024);
        std::vector<char> buffer;
        const Folder* folder = nullptr; // whose descriptor folderFd is, in this thread's table
        UniqueFd folderFd;
        std::int64_t foldersListed = 0;
        std::int64_t filesRead = 0;
        std::int64_t bytesRead = 0;
        int hits = 0;
    };

    // What listing a folder found, ready to be added to the tree with the lock held.
    struct Listing {
        struct File {
            std::string name;
            bool link;
            dev_t device;
            ino_t inode;
        };
        struct SubFolder {
            QByteArray path;
            std::string below;
            bool pages;
        };
        std::vector<File> files;
        std::vector<SubFolder> subFolders;
    };

    bool ended() const { return m_abandoned || m_stop.load(std::memory_order_relaxed); }
    // Lists the folder without the lock; nothing when it cannot be opened.
    Listing listFolder(const Folder& folder, Worker& worker);
    // With the lock held: the listing's sub-folders and files join the tree, and the folder is listed.
    void addListing(Folder& folder, Listing& listing);
    // Whether the link at this path, which leads to the file target, leads to a file inside the
    // start folder.
    bool leadsInside(const QByteArray& link, const struct stat& target) const;
    void read(Candidate& candidate, Worker& worker);
    // The candidate's folder opened in this thread, -1 if it cannot be: the files a thread takes at
    // once are mostly one folder's, opened once for them all.
    int openFolderOf(const Candidate& candidate, Worker& worker);
    // With the lock held: reports the hits that the walk's order has reached, up to the first
    // folder not yet listed or file not yet read. The sink is called with the lock let go, by one
    // thread at a time: a thread that finds another reporting leaves its hits to it, in order.
    void reportReached(std::unique_lock<AdaptiveMutex>& lock);

    const WordMatch& m_finder;
    const WordMatch* m_pageWord;
    const TreeSearch::Hooks& m_hooks;
    const std::atomic<bool>& m_stop;
    SearchSink& m_sink;
    QByteArray m_courseRealPath; // the start folder's, for the links' real paths
    const UniqueFd m_startFd;    // every folder and file is opened below it

    AdaptiveMutex m_mutex;
    std::condition_variable_any m_changed; // work came, a listing ended, or a folder was read through
    std::deque<Folder> m_folders;          // the start folder first
    std::vector<Folder*> m_unlisted;       // the last one is listed next
    std::deque<Candidate> m_candidates;
    std::size_t m_next = 0;  // the next candidate to read
    int m_listing = 0;       // folders being listed now
    int m_unreadFolders = 0; // folders that keep unread files
    bool m_abandoned = false;
    std::exception_ptr m_failure; // the first exception of a thread of the pool
    WalkOrder m_walkOrder;
    std::vector<Candidate*> m_outbox; // hits reached, not yet given to the sink
    bool m_reportingNow = false;      // a thread is giving hits to the sink

    // The figures of the threads that have stopped.
    std::int64_t m_foldersListed = 0;
    std::int64_t m_filesRead = 0;
    std::int64_t m_bytesRead = 0;
    int m_hits = 0;
};

SearchRun::SearchRun(const QByteArray& root, const HeldFolder* startFolder, const WordMatch& finder,
                     const WordMatch* pageWord, const TreeSearch::Hooks& hooks, const std::atomic<bool>& stop,
                     SearchSink& sink)
    : m_finder(finder), m_pageWord(pageWord), m_hooks(hooks), m_stop(stop), m_sink(sink),
      // The held folder's real path as it was taken, not its name resolved again.
      m_courseRealPath(startFolder != nullptr ? startFolder->realPath() : realPathOf(root)),
      // The start folder may be reached through a link; no folder below it is.
      m_startFd(startFolder != nullptr ? startFolder->openToList()
                                       : open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    Folder& start = m_folders.emplace_back();
    start.path = root;
    m_unlisted.push_back(&start);
    m_walkOrder.start(&start);
}

void SearchRun::work() {
    Worker worker;
    std::unique_lock<AdaptiveMutex> lock(m_mutex);
    // However the thread stops, its figures count.
    struct Figures {
        SearchRun& run;
        const Worker& worker;
        std::unique_lock<AdaptiveMutex>& lock;
        ~Figures() {
            if (!lock.owns_lock()) {
                lock.lock();
            }
            run.m_foldersListed += worker.foldersListed;
            run.m_filesRead += worker.filesRead;
            run.m_bytesRead += worker.bytesRead;
            run.m_hits += worker.hits;
        }
    } figures{*this, worker, lock};
    for (;;) {
        if (ended()) {
            return;
        }
        if (!m_unlisted.empty() && m_unreadFolders < kMaxUnreadFolders) {
            Folder& folder = *m_unlisted.back();
            m_unlisted.pop_back();
            ++m_listing;
            lock.unlock();
            Listing listing;
            try {
                listing = listFolder(folder, worker);
            } catch (...) {
                // The others learn that this folder brings no more work.
                lock.lock();
                Listing none;
                addListing(folder, none);
                throw;
            }
            lock.lock();
            addListing(folder, listing);
            reportReached(lock);
        } else if (m_next < m_candidates.size()) {
            // A few files at a time while many wait, so that the threads take the lock less often.
            const std::size_t take = std::clamp<std::size_t>((m_candidates.size() - m_next) / 32, 1, kMaxBatch);
            std::array<Candidate*, kMaxBatch> batch{};
            for (std::size_t i = 0; i < take; ++i) {
                batch[i] = &m_candidates[m_next++];
            }
            lock.unlock();
            for (std::size_t i = 0; i < take; ++i) {
                read(*batch[i], worker);
            }
            lock.lock();
            for (std::size_t i = 0; i < take; ++i) {
                batch[i]->done = true;
                if (--batch[i]->folder->unread == 0) {
                    --m_unreadFolders;
                    m_changed.notify_all();
                }
            }
            reportReached(lock);
        } else if (m_unlisted.empty() && m_listing == 0) {
            m_changed.notify_all();
            return; // all listed and all taken
        } else {
            m_changed.wait(lock);
        }
    }
}

void SearchRun::workOnThread() noexcept {
    // Should the table stay shared, the search is only slower. ThreadSanitizer takes descriptors
    // for the process's own, one per number: with tables of their own, the threads reuse numbers,
    // which it would report as races.
#if !defined(__SANITIZE_THREAD__)
    unshare(CLONE_FILES);
#endif
    try {
        work();
    } catch (...) {
        const std::lock_guard<AdaptiveMutex> lock(m_mutex);
        if (!m_failure) {
            m_failure = std::current_exception();
        }
        m_abandoned = true;
        m_changed.notify_all();
    }
}

void SearchRun::abandon() {
    const std::lock_guard<AdaptiveMutex> lock(m_mutex);
    m_abandoned = true;
    m_changed.notify_all();
}

SearchRun::Listing SearchRun::listFolder(const Folder& folder, Worker& worker) {
    Listing listing;
    const bool isStart = folder.below.empty();
    const QByteArray& path = folder.path;
    if (!isStart && m_hooks.beforeFolderOpen) {
        m_hooks.beforeFolderOpen(path);
    }
    // The start folder's own descriptor is never listed, so that its offset stays at the start.
    constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    const UniqueFd folderFd(isStart ? openat(m_startFd.get(), ".", kFolderFlags)
                                    : openBelow(m_startFd.get(), folder.below.c_str(), kFolderFlags));
    const int fd = folderFd.get();
    if (fd < 0) {
        return listing;
    }
    ++worker.foldersListed;

    const auto list = [&](const char* name, unsigned char type) {
        struct stat st;
        if (type == DT_UNKNOWN) {
            if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                return;
            }
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : S_ISLNK(st.st_mode) ? DT_LNK : DT_FIFO;
        }
        if (type == DT_DIR) {
            // Hidden folders (and "." and "..") are not entered.
            if (name[0] != '.') {
                const std::string_view sub(name);
                listing.subFolders.push_back(
                    Listing::SubFolder{path + '/' + name, isStart ? std::string(sub) : folder.below + '/' + name,
                                       folder.pages || sub.find(".htm") != std::string_view::npos});
            }
            return;
        }
        if (!nameHasSearchMarker(name, isStart)) {
            return;
        }
        // A link counts when it leads to a regular file; FIFOs, sockets and devices never
        // do, so nothing can block on them. Nor does one whose real path leaves the start folder:
        // the course's search reads the course alone.
        if (type == DT_LNK) {
            if (fstatat(fd, name, &st, 0) != 0 || !S_ISREG(st.st_mode) || !leadsInside(path + '/' + name, st)) {
                return;
            }
            listing.files.push_back(Listing::File{name, true, st.st_dev, st.st_ino});
        } else if (type == DT_REG) {
            listing.files.push_back(Listing::File{name, false, 0, 0});
        }
    };
    forEachEntry(fd, worker.listing, list);
    return listing;
}

void SearchRun::addListing(Folder& folder, Listing& listing) {
    folder.subFolders.reserve(listing.subFolders.size());
    for (Listing::SubFolder& listed : listing.subFolders) {
        Folder& sub = m_folders.emplace_back();
        sub.path = std::move(listed.path);
        sub.below = std::move(listed.below);
        sub.pages = listed.pages;
        folder.subFolders.push_back(&sub);
        m_unlisted.push_back(&sub);
    }
    if (!listing.files.empty()) {
        folder.unread = static_cast<int>(listing.files.size());
        folder.firstCandidate = m_candidates.size();
        folder.candidateCount = listing.files.size();
        for (Listing::File& file : listing.files) {
            m_candidates.push_back(
                Candidate{&folder, std::move(file.name), file.link, file.device, file.inode, false, nullptr});
        }
        ++m_unreadFolders;
    }
    folder.listed = true;
    --m_listing;
    m_changed.notify_all();
}

bool SearchRun::leadsInside(const QByteArray& link, const struct stat& target) const {
    // The path names the link that was listed only while no folder above it has been swapped since
    // it was opened: the file at the real path must be the one the listed link leads to.
    const QByteArray real = realPathOf(link);
    struct stat st;
    return realPathIsInside(real, m_courseRealPath) && ::stat(real.constData(), &st) == 0 &&
           st.st_dev == target.st_dev && st.st_ino == target.st_ino;
}

void SearchRun::read(Candidate& candidate, Worker& worker) {
    const Folder& folder = *candidate.folder;
    if (m_stop.load(std::memory_order_relaxed)) {
        return;
    }
    if (m_hooks.beforeOpen) {
        m_hooks.beforeOpen(folder.path + '/' + QByteArray::fromStdString(candidate.name));
    }
    const int folderFd = openFolderOf(candidate, worker);
    if (folderFd < 0) {
        return;
    }
    // A file listed as a file is not followed should a link take its place; a link is read only
    // if it leads to the very file it led to when it was listed. The file is closed whether the
    // word is found, missed or the search fails.
    const UniqueFd file(
        openat(folderFd, candidate.name.c_str(), candidate.link ? kOpenFlags : kOpenFlags | O_NOFOLLOW));
    const int fd = file.get();
    if (fd < 0) {
        return;
    }
    struct stat st;
    if (candidate.link && (fstat(fd, &st) != 0 || st.st_dev != candidate.device || st.st_ino != candidate.inode)) {
        return;
    }
    const bool page = folder.pages || candidate.name.find(".htm") != std::string::npos;
    FileScan scan = page && m_pageWord != nullptr ? scanPageText(fd, *m_pageWord, m_finder, worker.buffer, &m_stop)
                                                  : scanFile(fd, m_finder, page, worker.buffer, &m_stop);
    if (scan.regular) {
        ++worker.filesRead;
    }
    worker.bytesRead += scan.bytes;
    if (scan.hit) {
        ++worker.hits;
        candidate.place = std::make_unique<HitPlace>(std::move(*scan.hit));
    }
}

int SearchRun::openFolderOf(const Candidate& candidate, Worker& worker) {
    const Folder& folder = *candidate.folder;
    if (folder.below.empty()) {
        return m_startFd.get();
    }
    if (worker.folder != &folder) {
        // No folder on the way may have become a link since it was listed.
        worker.folderFd.reset(openBelow(m_startFd.get(), folder.below.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        worker.folder = &folder;
    }
    return worker.folderFd.get();
}

TreeSearch::Stats SearchRun::stats() const {
    TreeSearch::Stats stats;
    stats.foldersListed = m_foldersListed;
    stats.candidates = static_cast<std::int64_t>(m_candidates.size());
    stats.filesRead = m_filesRead;
    stats.bytesRead = m_bytesRead;
    stats.hits = m_hits;
    return stats;
}

void SearchRun::reportReached(std::unique_lock<AdaptiveMutex>& lock) {
    if (!ended()) {
        m_walkOrder.collect(m_candidates, m_outbox);
    }
    if (m_reportingNow) {
        return;
    }
    m_reportingNow = true;
    // However the sink ends (it may throw), the next thread may report.
    struct Reporting {
        SearchRun& run;
        std::unique_lock<AdaptiveMutex>& lock;
        ~Reporting() {
            if (!lock.owns_lock()) {
                lock.lock();
            }
            run.m_reportingNow = false;
        }
    } reporting{*this, lock};
    while (!m_outbox.empty() && !ended()) {
        const std::vector<Candidate*> hits = std::exchange(m_outbox, {});
        lock.unlock();
        // A reached hit's place is the reporter's alone.
        for (Candidate* hit : hits) {
            const std::unique_ptr<HitPlace> place = std::move(hit->place);
            m_sink.fileFound(
                SearchHit{hit->folder->path + '/' + QByteArray::fromStdString(hit->name), std::move(*place)});
        }
        lock.lock();
    }
}

} // namespace

TreeSearch::TreeSearch(QByteArray root, QByteArray word) : m_root(std::move(root)), m_word(std::move(word)) {}

void TreeSearch::run(SearchSink& sink) {
    m_stats = Stats();
    if (m_word.isEmpty()) {
        sink.finished(0);
        return;
    }
    const WordMatch finder(m_word, m_caseSensitive);
    // A page's shown text is UTF-8: the word is sought there as the box shows it.
    std::optional<WordMatch> pageWord;
    if (m_pageTextOnly) {
        pageWord.emplace(decodeText(m_word).toUtf8(), m_caseSensitive);
    }
    SearchRun search(m_root, m_startFolder.get(), finder, pageWord ? &*pageWord : nullptr, m_hooks, m_stop, sink);

    const int extra = m_threads >= 0 ? m_threads : usableCoreCount() - 1;
    std::vector<std::thread> pool;
    for (int i = 0; i < extra; ++i) {
        try {
            pool.emplace_back([&search] { search.workOnThread(); });
        } catch (const std::system_error&) {
            break; // fewer threads: the caller's does the rest
        }
    }
    // The pool is joined before anything leaves this function, an exception included; the
    // caller's own exception goes first, else one of the pool's.
    std::exception_ptr failure;
    try {
        search.work();
    } catch (...) {
        failure = std::current_exception();
        search.abandon();
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    if (!failure) {
        failure = search.failure();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    m_stats = search.stats();
    m_stats.threads = 1 + static_cast<int>(pool.size());
    if (!m_stop) {
        sink.finished(m_stats.hits);
    }
}

bool fileHoldsWord(const QByteArray& path, const QByteArray& word) {
    if (word.isEmpty()) {
        return false;
    }
    const int fd = open(path.constData(), kOpenFlags);
    if (fd < 0) {
        return false;
    }
    std::vector<char> buffer;
    const bool found = scanFile(fd, WordMatch(word, true), false, buffer).hit.has_value();
    close(fd);
    return found;
}

} // namespace velnor
