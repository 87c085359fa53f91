/*
 * Builds, from one word, a table of the bytes that may stand at each position of a match, and
 * searches raw file bytes with it. The constructor does the costly work: it decodes the word,
 * gathers each character's case forms, and makes one table for UTF-8 and sometimes a second for
 * windows-1250. The searches are const and remember nothing from one call to the next, so a caller
 * that reads a file in pieces has to carry longest() - 1 bytes over itself. A windows-1250
 * candidate is then also checked against its neighbouring bytes.
 */
#include "search/caseblindfinder.h"

#include "search/textdecoding.h"

#include <QHash>
#include <QString>
#include <algorithm>

namespace velnor {

namespace {

// windows-1250's byte for each character it has beyond ASCII, as decodeText reads that byte alone.
const QHash<char32_t, char>& windows1250Bytes() {
    // Filled on the first call and only read afterwards; C++ makes that first initialisation safe
    // when several threads arrive at once.
    static const QHash<char32_t, char> bytes = [] {
        QHash<char32_t, char> made;
        for (int b = 0x80; b <= 0xff; ++b) {
            const QString decoded = decodeText(QByteArray(1, static_cast<char>(b)));
            if (decoded.size() == 1) {
                made.insert(decoded.at(0).unicode(), static_cast<char>(b));
            }
        }
        return made;
    }();
    return bytes;
}

QByteArray utf8Of(char32_t c) {
    return QString::fromUcs4(&c, 1).toUtf8();
}

// The character and those of its other case, each as one code point.
std::vector<char32_t> caseForms(char32_t c) {
    // The character itself stays first, because sameShape measures the others against the front
    // one. A character without case gives one form: "7" yields {7}, "a" yields {a, A}.
    std::vector<char32_t> forms{c};
    for (const char32_t other : {QChar::toLower(c), QChar::toUpper(c)}) {
        if (std::find(forms.begin(), forms.end(), other) == forms.end()) {
            forms.push_back(other);
        }
    }
    return forms;
}

// The forms whose encodings differ from the first's in their last byte alone: a position's set of
// bytes then admits these forms and no other character.
std::vector<QByteArray> sameShape(const std::vector<QByteArray>& encoded) {
    // The sets of two positions combine freely, so forms that differ in two bytes would let
    // strangers in. ÿ is C3 BF and Ÿ is C5 B8: admitting both would also admit C3 B8 (ø) and C5 BF
    // (ſ), so Ÿ is dropped. ș (C8 99) and Ș (C8 98) share their first byte and both stay.
    std::vector<QByteArray> kept{encoded.front()};
    const QByteArray& first = encoded.front();
    for (std::size_t i = 1; i < encoded.size(); ++i) {
        const QByteArray& other = encoded[i];
        if (!other.isEmpty() && other.size() == first.size() && other.chopped(1) == first.chopped(1)) {
            kept.push_back(other);
        }
    }
    return kept;
}

// Whether the byte at p belongs to a valid UTF-8 sequence that lies inside data[0, size).
bool inValidUtf8(const unsigned char* data, std::size_t size, std::size_t p) {
    // A sequence has at most four bytes, so one that covers p starts no more than three bytes
    // before it.
    for (std::size_t start = p >= 3 ? p - 3 : 0; start <= p; ++start) {
        const unsigned char lead = data[start];
        const std::size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                                   : lead >= 0xe0 && lead <= 0xef ? 3
                                   : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                                  : 0;
        // Skips a byte that begins no sequence, a sequence that ends before p, and one that the
        // end of the data cuts off.
        if (length == 0 || start + length <= p || start + length > size) {
            continue;
        }
        const unsigned char second = data[start + 1];
        // The second byte's range is narrower after four leads: E0 and F0 would otherwise allow
        // overlong forms, ED surrogates, and F4 code points above U+10FFFF.
        const unsigned char low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
        bool valid = second >= low && second <= high;
        for (std::size_t k = 2; k < length && valid; ++k) {
            valid = (data[start + k] & 0xc0) == 0x80;
        }
        if (valid) {
            return true;
        }
    }
    return false;
}

// The bytes before and after a match that inValidUtf8 may look at.
constexpr std::size_t kContext = 3;

} // namespace

CaseBlindFinder::CaseBlindFinder(const QByteArray& word) {
    const QString text = decodeText(word);
    std::vector<std::vector<QByteArray>> utf8;
    std::vector<std::vector<QByteArray>> windows1250;
    bool inWindows1250 = true;
    bool ascii = true;
    // Goes by whole code points, so that a character outside the basic plane is not split into two
    // surrogates.
    for (const char32_t c : text.toUcs4()) {
        const std::vector<char32_t> forms = caseForms(c);
        std::vector<QByteArray> asUtf8;
        std::vector<QByteArray> asWindows1250;
        for (const char32_t form : forms) {
            asUtf8.push_back(utf8Of(form));
            if (form < 0x80) {
                asWindows1250.emplace_back(1, static_cast<char>(form));
            } else if (const auto found = windows1250Bytes().constFind(form); found != windows1250Bytes().cend()) {
                asWindows1250.emplace_back(1, found.value());
            } else {
                // An empty entry marks a form that windows-1250 lacks. Only an empty first entry,
                // the word's own character, rules the encoding out; a missing other case is merely
                // left out by sameShape.
                asWindows1250.emplace_back();
            }
        }
        ascii = ascii && c < 0x80;
        utf8.push_back(sameShape(asUtf8));
        if (asWindows1250.front().isEmpty()) {
            inWindows1250 = false;
        } else {
            windows1250.push_back(sameShape(asWindows1250));
        }
    }
    m_forms.push_back(makeForm(utf8));
    // An ASCII word has the same bytes in both encodings, so a second table would only repeat the
    // search.
    if (inWindows1250 && !ascii) {
        m_forms.push_back(makeForm(windows1250));
        m_forms.back().windows1250 = true;
    }
    for (const Form& form : m_forms) {
        // A match put off for want of following bytes starts at most length + 2 bytes before the
        // end, and its check looks 3 bytes further back: length + 5, within the length + 6 that a
        // caller carries.
        m_longest = std::max(m_longest, form.allowed.size() + (form.windows1250 ? 2 * kContext + 1 : 0));
    }
}

CaseBlindFinder::Form CaseBlindFinder::makeForm(const std::vector<std::vector<QByteArray>>& characters) {
    Form form;
    for (const std::vector<QByteArray>& encodings : characters) {
        const std::size_t at = form.allowed.size();
        // Sized by the first encoding alone, which relies on sameShape having kept only encodings
        // of equal length.
        form.allowed.resize(at + static_cast<std::size_t>(encodings.front().size()));
        for (const QByteArray& bytes : encodings) {
            for (qsizetype i = 0; i < bytes.size(); ++i) {
                const auto b = static_cast<unsigned char>(bytes[i]);
                // Each position's set is 256 bits in four words: byte 0xC8 (200) is bit 8 of word
                // 3.
                form.allowed[at + static_cast<std::size_t>(i)][b / 64] |= std::uint64_t(1) << (b % 64);
            }
        }
    }
    for (std::size_t i = 0; i < std::min<std::size_t>(form.allowed.size(), 64); ++i) {
        for (int b = 0; b < 256; ++b) {
            if ((form.allowed[i][b / 64] >> (b % 64)) & 1) {
                form.masks[b] |= std::uint64_t(1) << i;
            }
        }
    }
    return form;
}

std::optional<CaseBlindFinder::Match> CaseBlindFinder::find(const char* data, std::size_t size,
                                                            bool moreFollows) const {
    std::optional<Match> first;
    for (const Form& form : m_forms) {
        const std::optional<std::size_t> at = find(form, data, size, moreFollows);
        // On a tie the earlier form, UTF-8, is kept.
        if (at && (!first || *at < first->at)) {
            first = Match{*at, form.allowed.size()};
        }
    }
    return first;
}

std::optional<std::size_t> CaseBlindFinder::find(const Form& form, const char* data, std::size_t size,
                                                 bool moreFollows) {
    const std::size_t length = form.allowed.size();
    // Has to come before the shift below, which would be by head - 1 with head 0.
    if (length == 0) {
        return 0;
    }
    if (size < length) {
        return std::nullopt;
    }
    // Shift-and over the first 64 positions; the rest of a longer word checked where they match.
    const std::size_t head = std::min<std::size_t>(length, 64);
    const std::uint64_t last = std::uint64_t(1) << (head - 1);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::uint64_t state = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Bit i is set when the last i + 1 bytes fit positions 0 to i; the 1 shifted in lets a
        // match begin at every byte. For "ana" the state runs 001, 010, 101, and bit 2 then
        // reports a match starting at 2 + 1 - 3 = 0.
        state = ((state << 1) | 1) & form.masks[bytes[i]];
        if ((state & last) == 0) {
            continue;
        }
        const std::size_t start = i + 1 - head;
        // Later candidates start further on still, so none of them could fit either.
        if (start + length > size) {
            return std::nullopt;
        }
        bool whole = true;
        for (std::size_t k = head; k < length && whole; ++k) {
            const unsigned char b = bytes[start + k];
            whole = ((form.allowed[k][b / 64] >> (b % 64)) & 1) != 0;
        }
        if (whole && form.windows1250 && moreFollows && start + length + kContext > size) {
            return std::nullopt; // its reading depends on bytes still to come; the next call sees them
        }
        // The windows-1250 byte for Ă is C3, which also begins é (C3 A9) in UTF-8; there the
        // candidate is refused and the scan goes on. ASCII bytes read the same either way and need
        // no check.
        for (std::size_t k = 0; k < length && whole && form.windows1250; ++k) {
            whole = bytes[start + k] < 0x80 || !inValidUtf8(bytes, size, start + k);
        }
        if (whole) {
            return start;
        }
    }
    return std::nullopt;
}

} // namespace velnor
