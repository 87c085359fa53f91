#pragma once

#include "search/hitplace.h"

#include <QByteArray>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace velnor::walk {

// A folder of the tree, from the moment its parent lists it. Its sub-folders and its files are
// kept in the order the file system lists them, so that the walk's order can be rebuilt however
// the folders were listed.
struct Folder {
    QByteArray path;
    std::string below;   // its path below the start folder; empty for the start folder
    int unread = 0;      // its files not yet read, under the tree's lock
    bool listed = false; // its listing is over, or could not begin
    // Its path below the start folder holds ".htm", so that its files open in the browser
    // (opensInBrowser), as does a file whose name holds it.
    bool pages = false;
    std::vector<Folder*> subFolders;
    std::size_t firstCandidate = 0; // its files: candidates [first, first + count)
    std::size_t candidateCount = 0;
};

struct Candidate {
    Folder* folder = nullptr;
    std::string name;
    // A link: the file it led to when it was listed, inside the course; only that file is read.
    bool link = false;
    dev_t device = 0;
    ino_t inode = 0;
    bool done = false;               // read, or passed over
    std::unique_ptr<HitPlace> place; // a hit's, until it is reported (out of line: most files are none)
};

// The walk's order over a tree listed in any order: a folder's files, then the subtree of each of
// its sub-folders, the one listed last first. It gives each hit once every file before it is known.
// Not thread-safe: its caller holds the tree's lock.
class WalkOrder {
public:
    void start(const Folder* startFolder) { m_toReport.push_back(startFolder); }
    // Appends the hits (candidates with a place) that the order has reached since the last call, up
    // to the first folder not yet listed or file not yet done.
    void collect(std::deque<Candidate>& candidates, std::vector<Candidate*>& hits);

private:
    std::vector<const Folder*> m_toReport; // the folders still to report, the last one next
    const Folder* m_reporting = nullptr;   // the folder being reported
    std::size_t m_next = 0;                // and its next candidate
};

} // namespace velnor::walk
