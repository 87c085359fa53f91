#include "search/filetextreader.h"

namespace velnor {

namespace {

// Pieces read ahead of the taker: a few mebibytes of text.
constexpr std::size_t kAhead = 4;

} // namespace

FileTextReader::FileTextReader(std::unique_ptr<FileTextStream> stream, std::function<void()> piecesReady)
    : m_stream(std::move(stream)), m_piecesReady(std::move(piecesReady)), m_thread([this] { read(); }) {}

FileTextReader::~FileTextReader() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_taken.notify_all();
    m_thread.join();
}

void FileTextReader::read() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_taken.wait(lock, [this] { return m_stop || m_pieces.size() < kAhead; });
            if (m_stop) {
                return;
            }
        }
        std::optional<FileTextStream::Piece> piece = m_stream->next();
        bool wasEmpty = false;
        // The end comes with the last piece, so that whoever takes it knows the text whole at the
        // step that adds its last part.
        const bool done = !piece || m_stream->atEnd();
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop) {
                return;
            }
            wasEmpty = m_pieces.empty();
            if (piece) {
                m_pieces.push_back(std::move(*piece));
            }
            m_done = done;
        }
        if (wasEmpty || done) {
            m_piecesReady();
        }
        if (done) {
            return;
        }
    }
}

std::vector<FileTextStream::Piece> FileTextReader::take(bool& complete) {
    std::vector<FileTextStream::Piece> pieces;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        pieces.assign(std::make_move_iterator(m_pieces.begin()), std::make_move_iterator(m_pieces.end()));
        m_pieces.clear();
        complete = m_done;
    }
    m_taken.notify_all();
    return pieces;
}

} // namespace velnor
