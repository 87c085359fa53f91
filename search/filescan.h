#pragma once

#include "search/caseblindfinder.h"
#include "search/hitplace.h"
#include "search/wordfinder.h"

#include <QByteArray>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace velnor {

// The word as a search seeks it: its exact bytes, or its letters whatever their case.
class WordMatch {
public:
    WordMatch(const QByteArray& word, bool caseSensitive);
    // The first match in data[0, size); moreFollows: the file goes on past these bytes.
    std::optional<CaseBlindFinder::Match> find(const char* data, std::size_t size, bool moreFollows) const;
    // The most bytes a match spans, with the bytes that tell how it reads.
    std::size_t longest() const;

private:
    std::optional<WordFinder> m_exact;
    std::optional<CaseBlindFinder> m_caseBlind;
};

// What reading one open file for the word gave.
struct FileScan {
    bool regular = false; // a regular file, so it was read
    std::int64_t bytes = 0;
    std::optional<HitPlace> hit; // where the word first stands, when it does
};

// Reads the open file fd up to the word's first occurrence, and never past the size the file had
// when it was opened: a file that grows while it is read, or a special file that reports no size
// (/proc/self/pagemap reads 256 GiB), cannot keep the search reading. Fixed 64 KiB reads into
// buffer (kept by the caller from file to file), with the bytes a match spans and a few lines'
// worth carried from read to read, so that the match's place comes from what was read. For a page
// (page true) its title too, from the first read or, where the match lies further on, one bounded
// read of the file's head. Reading stops early, with no occurrence, once stop is set.
FileScan scanFile(int fd, const WordMatch& word, bool page, std::vector<char>& buffer,
                  const std::atomic<bool>* stop = nullptr);

// The same for a page matched on the text a reader sees (pageShownText) for shownWord: the open file
// read whole (up to the size it had when it was opened), its shown text searched, the match's place
// in that text (which has no line breaks) and the page's title. A page above kMaxPageTextBytes, which
// no course holds, is matched on its bytes for bytesWord as scanFile does, so that memory stays bounded.
constexpr std::int64_t kMaxPageTextBytes = std::int64_t(64) << 20;
FileScan scanPageText(int fd, const WordMatch& shownWord, const WordMatch& bytesWord, std::vector<char>& buffer,
                      const std::atomic<bool>* stop = nullptr);

} // namespace velnor
