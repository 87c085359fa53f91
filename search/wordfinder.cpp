#include "search/wordfinder.h"

#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace velnor {

namespace {

// How common each byte is in course text, as a rank from 0 (rarest) to 255 (the space):
// counted over 30 MB of C sources and 30 MB of HTML reference pages. Only the order
// matters: it picks which two of the word's bytes the vector scan compares first.
// clang-format off
constexpr unsigned char kCommonness[256] = {
      0,   1,   2,   3,   4,   5,   6,   7,   8, 237, 238,   9,  10,  11,  12,  13, // 0x00
     14,  15,  16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29, // 0x10
    255, 178, 243, 181, 150, 171, 193, 168, 221, 222, 218, 187, 227, 235, 226, 236, // 0x20
    230, 220, 205, 195, 194, 197, 185, 186, 191, 184, 213, 223, 240, 234, 244, 161, // 0x30
    162, 207, 188, 212, 201, 215, 196, 190, 182, 208, 163, 175, 203, 202, 206, 200, // 0x40
    204, 167, 210, 209, 211, 192, 177, 174, 183, 172, 166, 180, 169, 179, 155, 242, // 0x50
    146, 251, 225, 247, 241, 253, 229, 224, 228, 249, 170, 214, 246, 233, 250, 239, // 0x60
    245, 189, 248, 252, 254, 232, 231, 217, 219, 216, 176, 199, 173, 198, 160,  72, // 0x70
    158, 143, 131, 121, 102,  96, 118,  86, 152, 154,  97, 153, 138, 126, 157,  80, // 0x80
    156, 117, 144, 113, 125, 127,  98, 112,  79,  82, 120, 104,  95, 106, 149, 123, // 0x90
    165, 109,  90,  91,  99, 110, 103, 101,  87, 136,  85, 114, 115,  83,  88,  89, // 0xa0
    134, 147, 107,  94, 132, 124, 119, 129, 122, 130, 135,  92, 116, 133, 108,  93, // 0xb0
     30,  31, 164, 148,  32,  78,  73,  33,  34,  35,  36,  76,  37,  38, 145, 141, // 0xc0
    151, 140,  39,  40,  74,  41,  42,  43,  44,  45,  46,  47,  48,  49,  50,  51, // 0xd0
     77,  75, 159, 139, 137, 142, 128, 100,  84,  81,  52,  53,  54,  55,  56, 111, // 0xe0
    105,  57,  58,  59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  70,  71, // 0xf0
};
// clang-format on

int commonness(unsigned char c) {
    return kCommonness[c];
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
#if defined(__SSE2__)
    m_avx2 = __builtin_cpu_supports("avx2");
#endif
}

namespace {

std::optional<std::size_t> offsetIn(const char* data, const void* found) {
    if (found == nullptr) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(static_cast<const char*>(found) - data);
}

} // namespace

std::optional<std::size_t> WordFinder::find(const char* data, std::size_t size) const {
    const std::size_t n = static_cast<std::size_t>(m_word.size());
    if (n == 0) {
        return 0;
    }
    if (size < n) {
        return std::nullopt;
    }
    if (n == 1) {
        return offsetIn(data, std::memchr(data, m_word[0], size));
    }
#if defined(__SSE2__)
    return m_avx2 ? scanAvx2(data, size) : scanSse2(data, size);
#else
    return offsetIn(data, memmem(data, size, m_word.constData(), n));
#endif
}

#if defined(__SSE2__)

// Both vector scans test a block of start positions s..s+W-1 at once: the byte at
// s+m_offset1 and the byte at s+m_offset2 must match, and only then the whole word. A
// block is taken only when its last start position still leaves room for the whole word,
// so no load reads past the buffer; the last few positions go through memmem.

std::optional<std::size_t> WordFinder::scanSse2(const char* data, std::size_t size) const {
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
                return s + k;
            }
            mask &= mask - 1;
        }
    }
    const std::optional<std::size_t> rest = offsetIn(data + s, memmem(data + s, size - s, word, n));
    return rest ? std::optional<std::size_t>(s + *rest) : std::nullopt;
}

__attribute__((target("avx2"))) std::optional<std::size_t> WordFinder::scanAvx2(const char* data,
                                                                                std::size_t size) const {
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
                return s + k;
            }
            mask &= mask - 1;
        }
    }
    const std::optional<std::size_t> rest = scanSse2(data + s, size - s);
    return rest ? std::optional<std::size_t>(s + *rest) : std::nullopt;
}

#endif

} // namespace velnor
