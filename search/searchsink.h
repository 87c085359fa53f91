#pragma once

#include "search/hitplace.h"

#include <QByteArray>

namespace velnor {

// A file that holds the word: path is the folder searched + "/" + the file's name, as the file
// system's raw bytes (a name need not be valid UTF-8), and place where the word first stands.
struct SearchHit {
    QByteArray path;
    HitPlace place;
};

// Where a tree search reports to: each hit as soon as every file before it in the list's order is
// known, then the end. The calls come one at a time, in list order, so a receiver needs no locking
// of its own among them; a hit may come on any of the search's threads, the end on the one that
// runs the search.
class SearchSink {
public:
    virtual ~SearchSink() = default;

    virtual void fileFound(const SearchHit& hit) = 0;

    // The search is over; hitCount files were reported.
    virtual void finished(int hitCount) = 0;
};

} // namespace velnor
