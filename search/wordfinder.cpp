#include "search/wordfinder.h"

#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace velnor {

namespace {

// How common a byte is in course text (C sources, HTML, Romanian and English prose):
// higher is more common. A rough order is enough: it only picks which two of the word's
// bytes the vector scan compares first.
int commonness(unsigned char c) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
        return 250;
    }
    if (std::strchr("etaoinsr", c) != nullptr && c != 0) {
        return 220;
    }
    if (c >= 'a' && c <= 'z') {
        return 180;
    }
    if (std::strchr("_()<>;,.=\"/-*{}#:'&", c) != nullptr && c != 0) {
        return 160;
    }
    if (c >= '0' && c <= '9') {
        return 130;
    }
    if (c >= 'A' && c <= 'Z') {
        return 110;
    }
    if (c >= 0x20 && c < 0x7f) {
        return 70;
    }
    return 30;
}

} // namespace

WordFinder::WordFinder(QByteArray word) : m_word(std::move(word)) {
    const auto* w = reinterpret_cast<const unsigned char*>(m_word.constData());
    const std::size_t n = static_cast<std::size_t>(m_word.size());
    for (std::size_t i = 1; i < n; ++i) {
        if (commonness(w[i]) < commonness(w[m_offset1])) {
            m_offset1 = i;
        }
    }
    // The second position: the rarest of the rest, a byte unlike the first where there is
    // one, so that a run of one letter does not make every position a candidate.
    int best = -1;
    for (std::size_t i = 0; i < n; ++i) {
        const int score = (w[i] == w[m_offset1] ? 1000 : 0) + commonness(w[i]);
        if (i != m_offset1 && (best < 0 || score < best)) {
            m_offset2 = i;
            best = score;
        }
    }
#if defined(__x86_64__) || defined(__i386__)
    m_avx2 = __builtin_cpu_supports("avx2");
#endif
}

bool WordFinder::occursIn(const char* data, std::size_t size) const {
    const std::size_t n = static_cast<std::size_t>(m_word.size());
    if (n == 0) {
        return true;
    }
    if (size < n) {
        return false;
    }
    if (n == 1) {
        return std::memchr(data, m_word[0], size) != nullptr;
    }
#if defined(__x86_64__) || defined(__i386__)
    return m_avx2 ? scanAvx2(data, size) : scanSse2(data, size);
#else
    return memmem(data, size, m_word.constData(), n) != nullptr;
#endif
}

#if defined(__x86_64__) || defined(__i386__)

// Both vector scans test a block of start positions s..s+W-1 at once: the byte at
// s+m_offset1 and the byte at s+m_offset2 must match, and only then the whole word. A
// block is taken only when its last start position still leaves room for the whole word,
// so no load reads past the buffer; the last few positions go through memmem.

bool WordFinder::scanSse2(const char* data, std::size_t size) const {
    const char* word = m_word.constData();
    const std::size_t n = static_cast<std::size_t>(m_word.size());
    const std::size_t starts = size - n + 1; // positions where the word can begin
    const __m128i first = _mm_set1_epi8(word[m_offset1]);
    const __m128i second = _mm_set1_epi8(word[m_offset2]);
    std::size_t s = 0;
    for (; s + 16 <= starts; s += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + s + m_offset1));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + s + m_offset2));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second))));
        while (mask != 0) {
            const unsigned k = static_cast<unsigned>(__builtin_ctz(mask));
            if (std::memcmp(data + s + k, word, n) == 0) {
                return true;
            }
            mask &= mask - 1;
        }
    }
    return memmem(data + s, size - s, word, n) != nullptr;
}

__attribute__((target("avx2"))) bool WordFinder::scanAvx2(const char* data, std::size_t size) const {
    const char* word = m_word.constData();
    const std::size_t n = static_cast<std::size_t>(m_word.size());
    const std::size_t starts = size - n + 1;
    const __m256i first = _mm256_set1_epi8(word[m_offset1]);
    const __m256i second = _mm256_set1_epi8(word[m_offset2]);
    std::size_t s = 0;
    for (; s + 32 <= starts; s += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + s + m_offset1));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + s + m_offset2));
        auto mask = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, second))));
        while (mask != 0) {
            const unsigned k = static_cast<unsigned>(__builtin_ctz(mask));
            if (std::memcmp(data + s + k, word, n) == 0) {
                return true;
            }
            mask &= mask - 1;
        }
    }
    return scanSse2(data + s, size - s);
}

#endif

} // namespace velnor
