#pragma once

#include "core/heldfolder.h"
#include "search/searchsink.h"

#include <QByteArray>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace velnor {

// True when a file of this name is searched: its name holds ".htm", ".C" or ".c", or, in
// the start folder only, ".H" or ".h" too. Case-sensitive substrings anywhere in the name.
bool nameHasSearchMarker(std::string_view name, bool inStartFolder);

// Whether the file at path (raw bytes) holds the word, read as the tree search reads a file:
// up to the word's first occurrence, never past the size it had when it was opened. False for an empty word and for
// anything that is not a regular file or cannot be opened.
bool fileHoldsWord(const QByteArray& path, const QByteArray& word);

// The search of a folder tree for a word, widget-free.
//
// The walk is that of the course program: the start folder's entries in the order the
// file system lists them, its sub-folders pushed on a last-in-first-out stack, the folder
// pushed last searched next. So a folder's hits come before its sub-folders' hits, and a
// sub-folder's whole subtree before that of the sibling listed before it.
//
// Entered: every real folder whose name does not begin with "." (read-only ones too);
// never a symbolic link to a folder. Each sub-folder is opened relative to its parent's open
// descriptor, so no depth is too great and a folder swapped for a link after it was listed is
// not followed; a hit's path may then be longer than the system can open by name. Searched: regular files, and links to
// regular files whose real path lies inside the start folder's (RealFolder), whose names hold a marker; each is read
// up to its first occurrence of the word, and never past the size it had when it was opened. A link that leads out of
// the start folder is neither listed nor read, nor is a file swapped for a link after the listing. A folder that cannot
// be listed or a file that cannot be read is passed over. The process's current directory is never changed.
//
// A pool of threads lists the folders and reads the files, whichever is waiting; each folder
// keeps its files and sub-folders in the order the file system listed them, and the hits are
// reported in the walk's order, rebuilt from those listings: each as soon as every file before it is
// known, with where the word stands in it (HitPlace). Only names are kept for the whole tree, never
// the files' contents.
class TreeSearch {
public:
    struct Stats {
        std::int64_t foldersListed = 0;
        std::int64_t candidates = 0; // files whose names hold a marker
        std::int64_t filesRead = 0;  // candidates opened as regular files
        std::int64_t bytesRead = 0;
        int hits = 0;
        int threads = 0; // that listed and read, the caller's included
    };

    // root: the start folder as a raw file-system path; word: the bytes sought.
    TreeSearch(QByteArray root, QByteArray word);

    // The start folder held (the course folder as it was when the program started): listed from
    // there, not from what root's name leads to now. The hits are still named below root.
    void setStartFolder(std::shared_ptr<const HeldFolder> folder) { m_startFolder = std::move(folder); }

    // Threads that list folders and read files besides the caller's own, which works too: 0 is
    // the caller's alone. Below 0 (the default): one less than the cores the process may use.
    void setThreadCount(int threads) { m_threads = threads; }

    // Whether the word's letters must have its case (the default: its exact bytes are sought); if
    // not, each letter matches either case, in UTF-8 and windows-1250 text (CaseBlindFinder).
    void setCaseSensitive(bool caseSensitive) { m_caseSensitive = caseSensitive; }
    // Whether a page (a file whose path below the start folder holds ".htm") is matched on the text
    // a reader sees (pageShownText), read whole, rather than on its bytes; other files are matched
    // on their bytes either way. Off by default.
    void setPageTextOnly(bool pageTextOnly) { m_pageTextOnly = pageTextOnly; }

    // Calls that let a test change the tree between the listing and the reading.
    struct Hooks {
        // On a thread of the search with a file's path, just before the file is opened.
        std::function<void(const QByteArray& path)> beforeOpen;
        // On a thread of the search with a sub-folder's path, just before the folder is opened.
        std::function<void(const QByteArray& path)> beforeFolderOpen;
    };
    void setBeforeOpen(std::function<void(const QByteArray& path)> hook) { m_hooks.beforeOpen = std::move(hook); }
    void setBeforeFolderOpen(std::function<void(const QByteArray& path)> hook) {
        m_hooks.beforeFolderOpen = std::move(hook);
    }

    // Runs the whole search and reports to sink. An empty word finds nothing. An exception on
    // any of its threads reaches the caller once every thread has stopped, with nothing reported.
    void run(SearchSink& sink);

    // Asks a run under way on another thread, or any later one, to end soon: it stops listing
    // and reading, keeps its figures so far and reports nothing. Safe from any thread.
    void stop() { m_stop = true; }

    // Figures of the last run.
    const Stats& stats() const { return m_stats; }

private:
    QByteArray m_root;
    std::shared_ptr<const HeldFolder> m_startFolder;
    QByteArray m_word;
    int m_threads = -1;
    bool m_caseSensitive = true;
    bool m_pageTextOnly = false;
    Hooks m_hooks;
    std::atomic<bool> m_stop{false};
    Stats m_stats;
};

} // namespace velnor
