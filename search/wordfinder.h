#pragma once

#include <QByteArray>
#include <cstddef>

namespace velnor {

// Finds a fixed byte string in buffers, case-sensitively, any byte value included.
// It compares two of the word's rarer bytes 16 or 32 positions at a time and checks
// the whole word only where both agree, which keeps plain text scans near memory speed.
class WordFinder {
public:
    explicit WordFinder(QByteArray word);

    const QByteArray& word() const { return m_word; }

    // True when the word occurs in data[0, size). An empty word occurs everywhere.
    bool occursIn(const char* data, std::size_t size) const;

private:
#if defined(__SSE2__)
    bool scanSse2(const char* data, std::size_t size) const;
    bool scanAvx2(const char* data, std::size_t size) const;
#endif

    QByteArray m_word;
    std::size_t m_offset1 = 0; // the rarest byte's position in the word
    std::size_t m_offset2 = 0; // a second, different position
    bool m_avx2 = false;
};

} // namespace velnor
