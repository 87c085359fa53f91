#pragma once

#include <QByteArray>

namespace velnor {

// Where a tree search reports to. Both calls come on the thread that runs the search,
// hits in list order, so a receiver needs no locking.
class SearchSink {
public:
    virtual ~SearchSink() = default;

    // A file holds the word. path is the folder searched + "/" + the file's name, as the
    // file system's raw bytes (a name need not be valid UTF-8).
    virtual void fileFound(const QByteArray& path) = 0;

    // The search is over; hitCount files were reported.
    virtual void finished(int hitCount) = 0;
};

} // namespace velnor
