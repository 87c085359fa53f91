#pragma once

#include <QByteArray>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace velnor {

// Finds a word whatever the case of its letters, in course text as the viewer reads it: UTF-8, or
// windows-1250 in older files. The word's bytes are read as the viewer reads text (decodeText); each
// of its letters then matches its small and its capital form (ASCII, and the Romanian letters with
// diacritics, among others) in either encoding. Any other character matches its own bytes only. A
// match in windows-1250 counts only where the viewer reads those bytes so: none of them may be part
// of valid UTF-8 (judged within the data given).
class CaseBlindFinder {
public:
    explicit CaseBlindFinder(const QByteArray& word);

    // A match: where it starts and how many bytes it spans.
    struct Match {
        std::size_t at = 0;
        std::size_t length = 0;
    };
    // The first place where one of the word's forms occurs in data[0, size), if any. An empty word
    // occurs at 0. moreFollows: the data goes on past size, so a match whose reading depends on the
    // bytes after it waits for the next call (which carries longest() - 1 bytes over).
    std::optional<Match> find(const char* data, std::size_t size, bool moreFollows = false) const;
    bool occursIn(const char* data, std::size_t size, bool moreFollows = false) const {
        return find(data, size, moreFollows).has_value();
    }
    // The length in bytes of the word's longest form, with the bytes around a match that tell how
    // the viewer reads it: a reader that carries this many bytes less one from read to read misses
    // no match.
    std::size_t longest() const { return m_longest; }

private:
    // The word in one encoding: at each position, the bytes that may stand there.
    struct Form {
        std::vector<std::array<std::uint64_t, 4>> allowed;
        std::array<std::uint64_t, 256> masks{}; // bit i set: the byte may stand at position i (i < 64)
        bool windows1250 = false;
    };
    static Form makeForm(const std::vector<std::vector<QByteArray>>& characters);
    // Where the form first occurs, if it does.
    static std::optional<std::size_t> find(const Form& form, const char* data, std::size_t size, bool moreFollows);

    std::vector<Form> m_forms;
    std::size_t m_longest = 0;
};

} // namespace velnor
