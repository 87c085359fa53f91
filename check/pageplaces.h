#pragma once

#include <QByteArray>
#include <QStringDecoder>
#include <memory>
#include <vector>

namespace velnor {

// Line and column of byte offsets, found in one pass over the text however many there are. Lines
// end at LF, CR LF or a lone CR, as editors and the browser count them; columns count characters
// in the text's encoding, a UTF-8 byte order mark none.
class PlaceSweep {
public:
    PlaceSweep(const QByteArray& bytes, const QByteArray& encoding);

    // An offset to place in any order: all of them are asked for before the first place().
    void want(qsizetype offset, int& line, int& column) { m_wanted.push_back({offset, &line, &column}); }

    // Places an offset, given in page order (so that a page's many links need no list of their
    // own here), and every wanted one up to it.
    void place(qsizetype offset, int& line, int& column) {
        placeWanted(offset);
        advance(offset, line, column);
    }

    // Places the wanted offsets that are left.
    void finish() { placeWanted(m_bytes.size()); }

private:
    struct Wanted {
        qsizetype offset;
        int* line;
        int* column;
    };

    void placeWanted(qsizetype upTo);
    void advance(qsizetype offset, int& line, int& column);
    void count(qsizetype from, qsizetype to, int& chars);
    void skip(qsizetype to);

    const QByteArray& m_bytes;
    std::unique_ptr<QStringDecoder> m_decoder;
    bool m_byteCount = false;
    qsizetype m_fed = 0;
    std::vector<Wanted> m_wanted;
    bool m_sorted = false;
    std::size_t m_next = 0;  // the first wanted offset not placed yet
    qsizetype m_at = 0;      // swept up to here
    qsizetype m_counted = 0; // characters counted up to here on the current line
    int m_line = 1;
    int m_chars = 0;
};

} // namespace velnor
