#include "search/filetextstream.h"

#include "search/textdecoding.h"

#include <QByteArrayView>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velnor {

namespace {

constexpr qsizetype kChunkBytes = 1 << 20;

// Every CR LF pair becomes one LF, in place; a lone CR stays.
void joinCrLf(QByteArray& bytes) {
    char* data = bytes.data();
    const char* end = data + bytes.size();
    const char* cr = static_cast<const char*>(std::memchr(data, '\r', bytes.size()));
    if (cr == nullptr) {
        return;
    }
    char* out = data + (cr - data);
    const char* in = cr;
    while (in < end) {
        // in points at a CR: drop it when an LF follows, then copy up to the next CR.
        const char* from = (in + 1 < end && in[1] == '\n') ? in + 1 : in;
        const char* next = static_cast<const char*>(std::memchr(in + 1, '\r', static_cast<std::size_t>(end - in - 1)));
        const char* to = next != nullptr ? next : end;
        std::memmove(out, from, static_cast<std::size_t>(to - from));
        out += to - from;
        in = to;
    }
    bytes.truncate(out - data);
}

// Breaks every line longer than the limit (LF or a lone CR ends one) into lines of the limit's length, never between
// the two halves of a surrogate pair. lineLength is the length of the line that text continues; it is set to that of
// the line text ends with. Where each piece after a line's first starts goes to `unnumbered`.
void breakLongLines(QString& text, qsizetype& lineLength, QList<qsizetype>& unnumbered) {
    constexpr qsizetype kMax = FileTextStream::kMaxLineChars;
    const QChar* data = text.constData();
    const qsizetype size = text.size();
    QString out;
    qsizetype copied = 0;
    for (qsizetype from = 0; from < size;) {
        // A lone CR ends a line too, as it does in the viewer.
        const auto breakAt = std::find_if(data + from, data + size, [](QChar c) { return c == u'\n' || c == u'\r'; });
        const qsizetype lineEnd = breakAt == data + size ? -1 : breakAt - data;
        const qsizetype end = lineEnd < 0 ? size : lineEnd;
        // Each break goes where the line reaches the limit.
        for (qsizetype at = from + (kMax - lineLength); at < end; at += kMax) {
            if (at > from && data[at].isLowSurrogate() && data[at - 1].isHighSurrogate()) {
                --at;
            }
            if (out.isNull()) {
                out.reserve(size + size / kMax + 1);
            }
            out.append(data + copied, at - copied);
            out.append(QLatin1Char('\n'));
            unnumbered.append(out.size());
            copied = at;
            lineLength = 0;
            from = at;
        }
        if (lineEnd < 0) {
            lineLength += end - from;
            break;
        }
        lineLength = 0;
        from = lineEnd + 1;
    }
    if (!out.isNull()) {
        out.append(data + copied, size - copied);
        text = std::move(out);
    }
}

} // namespace

// Non-blocking, so that a FIFO in place of the file cannot hold the reader.
FileTextStream::FileTextStream(const QByteArray& path)
    : FileTextStream(open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}

FileTextStream::FileTextStream(int fd) {
    if (fd < 0) {
        return;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return;
    }
    m_fd = fd;
    m_size = st.st_size;
    m_limit = std::min<qint64>(m_size, kMaxBytes);
}

FileTextStream::~FileTextStream() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

std::optional<FileTextStream::Piece> FileTextStream::next() {
    if (!atEnd()) {
        const bool first = m_offset == 0;
        QByteArray bytes = std::move(m_carry);
        m_carry = QByteArray();
        const qsizetype kept = bytes.size();
        const auto want = static_cast<qsizetype>(std::min<qint64>(kChunkBytes, m_limit - m_offset));
        bytes.resize(kept + want);
        ssize_t n;
        do {
            n = pread(m_fd, bytes.data() + kept, static_cast<std::size_t>(want), m_offset);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) {
            // Shorter than it was at opening, or unreadable: the text ends here.
            m_limit = m_offset;
            bytes.truncate(kept);
        } else {
            m_offset += n;
            bytes.truncate(kept + n);
        }
        if (!atEnd()) {
            // Held back for the next piece: what may be the first half of a CR LF pair or of a
            // UTF-8 sequence.
            const qsizetype hold = unfinishedUtf8(bytes);
            const qsizetype held = hold > 0 ? hold : (bytes.endsWith('\r') ? 1 : 0);
            m_carry = bytes.right(held);
            bytes.chop(held);
        }
        joinCrLf(bytes);
        if (first && bytes.startsWith("\xEF\xBB\xBF")) {
            // The file's own byte order mark names its encoding; it is no character of the text.
            bytes.remove(0, 3);
        }
        Piece piece;
        piece.text = withVisibleControls(decodeText(bytes), ControlsShown::ButLineBreaks);
        breakLongLines(piece.text, m_lineLength, piece.unnumbered);
        if (atEnd() && m_size > kMaxBytes) {
            piece.unnumbered.append(piece.text.size() + 1);
            piece.text += QStringLiteral("\n[... fisierul are %1 octeti; aici se arata doar primii %2.]")
                              .arg(m_size)
                              .arg(kMaxBytes);
        }
        return piece;
    }
    return std::nullopt;
}

} // namespace velnor
