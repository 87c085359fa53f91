#pragma once

#include <QByteArray>
#include <cstddef>
#include <optional>

namespace velnor {

// Finds a fixed byte string in buffers, case-sensitively, any byte value included.
// It compares two of the word's rarer bytes 16 or 32 positions at a time and checks
// the whole word only where both agree, which keeps plain text scans near memory speed.
class WordFinder {
public:
    explicit WordFinder(QByteArray word);

    const QByteArray& word() const { return m_word; }

    // Where the word first occurs in data[0, size), if it does. An empty word occurs at 0.
    std::optional<std::size_t> find(const char* data, std::size_t size) const;
    bool occursIn(const char* data, std::size_t size) const { return find(data, size).has_value(); }

private:
#if defined(__SSE2__)
    std::optional<std::size_t> scanSse2(const char* data, std::size_t size) const;
    std::optional<std::size_t> scanAvx2(const char* data, std::size_t size) const;
#endif

    QByteArray m_word;
    std::size_t m_offset1 = 0; // the rarest byte's position in the word
    std::size_t m_offset2 = 0; // a second, different position
    bool m_avx2 = false;
};

} // namespace velnor
