#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace velnor {

// The text of a listed file as the viewer shows it, read a piece at a time: CR LF and LF both end
// a line (no stray character at a CR LF end), empty lines kept, a last line without a line break
// kept. Valid UTF-8 is read as UTF-8 and any other byte as windows-1250 (decodeText), and control
// characters but TAB, LF and CR show as visible symbols (withVisibleControls).
//
// Two limits keep a hostile file from breaking the viewer, whose text layout fails on a line of a
// hundred million characters and whose document counts characters in an int; the file itself is
// never changed:
// - a line longer than kMaxLineChars characters shows as several lines of at most that many: the
//   viewer shapes every line it shows whole at each paint, so that a screen of long lines holds the
//   window (of 32,768-character lines, about 250 ms a paint; of these, half), yet a word of
//   thousands of characters must still be found whole;
// - only the first kMaxBytes bytes show, followed by a line that says how many bytes the file has.
// The file is read up to the size it had when it was opened: one that grows meanwhile cannot keep
// the reading going, and a special file that reports size 0 reads as empty.
class FileTextStream {
public:
    static constexpr qsizetype kMaxLineChars = 16384;
    static constexpr qint64 kMaxBytes = qint64(1) << 30;

    // path holds the file system's raw bytes. Opened at once; isOpen() tells whether it could be,
    // as a regular file.
    explicit FileTextStream(const QByteArray& path);
    // The same with a file already opened for reading, whose descriptor the stream takes.
    explicit FileTextStream(int fd);
    ~FileTextStream();
    FileTextStream(const FileTextStream&) = delete;
    FileTextStream& operator=(const FileTextStream&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // The file's size when it was opened, in bytes.
    qint64 size() const { return m_size; }

    struct Piece {
        QString text;
        // Where each line that is not one of the file's starts in text, ascending: the pieces of
        // a line broken at the limit after its first, and the note after the first kMaxBytes.
        QList<qsizetype> unnumbered;
    };
    // The next piece of the text (about a mebibyte of the file); no value at the end, when the file
    // is not open, or when it cannot be read any further.
    std::optional<Piece> next();
    // Whether next() has nothing more to give.
    bool atEnd() const { return m_fd < 0 || m_offset >= m_limit; }

private:
    int m_fd = -1;
    qint64 m_size = 0;          // at opening
    qint64 m_limit = 0;         // what is read of it
    qint64 m_offset = 0;        // read so far
    QByteArray m_carry;         // bytes held back for the next piece: a CR, an unfinished sequence
    qsizetype m_lineLength = 0; // characters of the last line given so far
};

} // namespace velnor
