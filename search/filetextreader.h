#pragma once

#include "search/filetextstream.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velnor {

// Reads the rest of a file's text (see FileTextStream) on a thread of its own, a few pieces ahead
// of the one who takes them, so that a large file neither holds the window's thread nor fills the
// memory with text not yet shown.
class FileTextReader {
public:
    // Starts reading. piecesReady is called on the reading thread whenever pieces wait where there
    // were none, and once the text is complete.
    FileTextReader(std::unique_ptr<FileTextStream> stream, std::function<void()> piecesReady);
    // Stops the reading and waits for the thread, which is never held for long.
    ~FileTextReader();
    FileTextReader(const FileTextReader&) = delete;
    FileTextReader& operator=(const FileTextReader&) = delete;

    // The pieces read since the last call, in order; complete is set once the text is whole and
    // every piece taken, with the last piece itself.
    std::vector<FileTextStream::Piece> take(bool& complete);

private:
    void read();

    std::unique_ptr<FileTextStream> m_stream;
    std::function<void()> m_piecesReady;
    std::mutex m_mutex;
    std::condition_variable m_taken; // pieces were taken, or reading must stop
    std::deque<FileTextStream::Piece> m_pieces;
    bool m_done = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace velnor
