/*
 * Looks for a word in an already open file and reports the first place it stands, with the title
 * for a page. WordMatch hides which of two finders does the matching. One scan slides a window
 * over the file's bytes; the other loads a page whole, extracts its shown text and searches that,
 * passing pages that are too large to the first. Both read on from the descriptor's current
 * position, so it should stand at the file's start, and both use the caller's buffer, which grows
 * but never shrinks and so must serve one scan at a time.
 */
#include "search/filescan.h"

#include "search/pagetext.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace velnor {

namespace {

constexpr std::size_t kReadSize = 64 * 1024;
// Carried from read to read beyond what a match spans: the lines above a match that lies at the
// start of a read.
constexpr std::size_t kCarriedContext = 512;
// Where a page's title is looked for when the match lies past the first read.
constexpr std::size_t kTitleLook = 16 * 1024;

QString titleFromHead(int fd) {
    QByteArray head(static_cast<qsizetype>(kTitleLook), Qt::Uninitialized);
    ssize_t n;
    do {
        // pread takes its own offset, so the head can be read however far the scan has moved on. A
        // failed read or an empty file gives an empty title.
        n = pread(fd, head.data(), kTitleLook, 0);
    } while (n < 0 && errno == EINTR);
    return n > 0 ? pageTitle(QByteArrayView(head.constData(), n)) : QString();
}

} // namespace

// Exactly one of the two finders is ever set; find and longest rely on that and use the other one
// unchecked.
WordMatch::WordMatch(const QByteArray& word, bool caseSensitive) {
    if (caseSensitive) {
        m_exact.emplace(word);
    } else {
        m_caseBlind.emplace(word);
    }
}

std::optional<CaseBlindFinder::Match> WordMatch::find(const char* data, std::size_t size, bool moreFollows) const {
    if (m_caseBlind) {
        return m_caseBlind->find(data, size, moreFollows);
    }
    // An exact match doesn't depend on the bytes after it, so moreFollows isn't needed here.
    const std::optional<std::size_t> at = m_exact->find(data, size);
    if (!at) {
        return std::nullopt;
    }
    return CaseBlindFinder::Match{*at, static_cast<std::size_t>(m_exact->word().size())};
}

std::size_t WordMatch::longest() const {
    return m_exact ? static_cast<std::size_t>(m_exact->word().size()) : m_caseBlind->longest();
}

FileScan scanFile(int fd, const WordMatch& word, bool page, std::vector<char>& buf, const std::atomic<bool>* stop) {
    FileScan scan;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return scan;
    }
    scan.regular = true;
    // The max keeps a length of 0 from wrapping round. A word of 5 bytes gives an overlap of 4, so
    // a match split between two reads is whole in the next window.
    const std::size_t overlap = std::max<std::size_t>(word.longest(), 1) - 1;
    const std::size_t carry = overlap + kCarriedContext;
    if (buf.size() < kReadSize + carry) {
        buf.resize(kReadSize + carry);
    }
    char* buffer = buf.data();
    std::size_t kept = 0;  // bytes carried over from the previous read
    bool fromStart = true; // the buffer holds the file from its first byte
    for (std::int64_t left = st.st_size; left > 0;) {
        // Relaxed order is enough, since only the flag itself is read and no other data depends on
        // it.
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            return scan;
        }
        const auto want = static_cast<std::size_t>(std::min<std::int64_t>(left, kReadSize));
        const ssize_t n = ::read(fd, buffer + kept, want);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // The file has become shorter or can't be read: the scan ends without a hit, keeping
            // the count of bytes read.
            break;
        }
        scan.bytes += n;
        left -= n;
        const std::size_t filled = kept + static_cast<std::size_t>(n);
        // On the last read left is 0, so a match at the very end is judged at once instead of
        // being put off.
        if (const std::optional<CaseBlindFinder::Match> match = word.find(buffer, filled, left > 0)) {
            const QByteArrayView read(buffer, static_cast<qsizetype>(filled));
            scan.hit = hitPlaceIn(read, match->at, match->length);
            if (page) {
                // The title can come from the window only if it starts at the file's first byte
                // and holds the first 16 KiB or the whole file.
                const bool headRead = fromStart && (filled >= kTitleLook || left == 0);
                scan.hit->title = headRead ? pageTitle(read) : titleFromHead(fd);
            }
            return scan;
        }
        // Stays true only while everything read is carried over. With a carry of 516, a first read
        // of 300 bytes is kept whole, but one of 65536 loses its beginning.
        fromStart = fromStart && filled <= carry;
        kept = std::min(carry, filled);
        // The ranges can overlap: with 700 bytes filled and 516 kept, the source starts at 184.
        std::memmove(buffer, buffer + filled - kept, kept);
    }
    return scan;
}

FileScan scanPageText(int fd, const WordMatch& shownWord, const WordMatch& bytesWord, std::vector<char>& buffer,
                      const std::atomic<bool>* stop) {
    FileScan scan;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return scan;
    }
    if (st.st_size > kMaxPageTextBytes) {
        // Nothing has been read from fd yet, so scanFile still starts where this call would have.
        return scanFile(fd, bytesWord, true, buffer, stop);
    }
    scan.regular = true;
    // Read into the thread's buffer, kept from page to page, with a NUL after the page's bytes.
    const auto size = static_cast<std::size_t>(st.st_size);
    if (buffer.size() < size + 1) {
        buffer.resize(size + 1);
    }
    std::size_t filled = 0;
    while (filled < size) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            // Bytes are counted only after the loop, so a scan stopped here reports 0.
            return scan;
        }
        const ssize_t n = ::read(fd, buffer.data() + filled, std::min(kReadSize, size - filled));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    // Placed after what was actually read, which is less than size when the file shrank meanwhile.
    buffer[filled] = '\0';
    scan.bytes = static_cast<std::int64_t>(filled);
    // Only points into buffer without copying, so buffer must not be resized or overwritten while
    // page is in use.
    const QByteArray page = QByteArray::fromRawData(buffer.data(), static_cast<qsizetype>(filled));
    const QByteArray text = pageShownText(page);
    if (const std::optional<CaseBlindFinder::Match> match = shownWord.find(text.constData(), text.size(), false)) {
        scan.hit = hitPlaceIn(text, match->at, match->length);
        // Taken from the page's bytes, as the match's place refers to the shown text instead.
        scan.hit->title = pageTitle(page);
    }
    return scan;
}

} // namespace velnor
