#pragma once

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace velnor {

// An attribute of a tag: its name in small letters and where its value's bytes are in the page.
struct PageAttribute {
    QByteArray name;
    qsizetype begin = 0; // the value's first byte, past its quote
    qsizetype end = 0;
    bool hasValue = false;
};

// An element's name (small letters) packed into two words with its length, so that names are
// compared and hashed without comparing text. Names of more than 15 bytes have the key that no name has.
struct ElementKey {
    std::uint64_t head = ~std::uint64_t(0);
    std::uint64_t tail = ~std::uint64_t(0);

    static ElementKey of(const char* name, std::size_t length);
    // The key of a name of length bytes (at most 15) before its bytes are put in, byte k at k.
    static ElementKey startOf(std::size_t length) { return {0, std::uint64_t(length) << 56}; }
    void put(std::size_t k, char c) {
        (k < 8 ? head : tail) |= std::uint64_t(static_cast<unsigned char>(c)) << (8 * (k % 8));
    }
    bool operator==(const ElementKey& other) const { return head == other.head && tail == other.tail; }
};

// A start or end tag as the browser's tokenizer reads it.
class PageTag {
public:
    QByteArray name;     // in small letters
    ElementKey key;      // the name's
    qsizetype begin = 0; // its "<"
    qsizetype end = 0;   // past its ">"
    bool isEnd = false;
    bool selfClosing = false;

    // The attribute of that name (small letters); null when the tag has none. A repeated one is
    // dropped: the first counts.
    const PageAttribute* attribute(const char* wanted) const;

private:
    friend class PageTokenizer;
    // The tag's are the first m_count; the rest are kept from earlier tags, their names' memory
    // used again.
    std::vector<PageAttribute> m_attributes;
    std::size_t m_count = 0;
};

// A set of element names (small letters), looked up by their keys.
class ElementNames {
public:
    ElementNames(std::initializer_list<const char*> names);
    bool contains(const ElementKey& key) const {
        for (std::size_t at = slotOf(key);; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            if (!slot.used) {
                return false;
            }
            if (slot.key == key) {
                return true;
            }
        }
    }

private:
    struct Slot {
        ElementKey key;
        bool used = false;
    };
    std::size_t slotOf(const ElementKey& key) const {
        const std::uint64_t mixed = (key.head + key.tail) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(mixed >> 40) & m_mask;
    }

    std::vector<Slot> m_slots; // a hash table, never full
    std::size_t m_mask = 0;
};

// Reads a page's bytes (UTF-8 or any single-byte encoding: markup is ASCII) as the browser's HTML
// tokenizer does, in one pass, in time linear in the page's size: text, tags, the raw text of
// scripts, styles, textareas and the like (a script's "<!--" and nested "<script" escapes as the
// browser takes them; noscript's content is raw text, since scripts run), comments passed over,
// CDATA sections in SVG and MathML. A tag that the page ends inside is dropped with the rest.
class PageTokenizer {
public:
    enum class Token {
        Text,    // bytes between markup, character references still in them
        Tag,     // tag()
        RawText, // the content of the raw text element whose start tag came last: tag()
        CData,   // a CDATA section's content, in SVG or MathML
        End,
    };

    // Whether tags' attributes are kept (tag().attribute()); a reader of the text alone skips them
    // (their syntax still followed, so the tags end where they do).
    enum class Attributes { Kept, Skipped };

    explicit PageTokenizer(const QByteArray& bytes, Attributes attributes = Attributes::Kept);

    Token next();

    const PageTag& tag() const { return m_tag; }
    // The bytes of the last Text, RawText or CData.
    qsizetype begin() const { return m_begin; }
    qsizetype end() const { return m_end; }

    // Inside a template (never on screen) or SVG and MathML, counting the last tag.
    bool inTemplate() const { return m_templateDepth > 0; }
    bool inForeignContent() const { return m_foreignDepth > 0; }

private:
    Token markupAt(qsizetype at);
    bool readTag(qsizetype at, bool isEnd);
    void countDepths();
    void seekRawTextEnd();

    const QByteArray& m_bytes;
    const char* s;
    qsizetype n;
    qsizetype m_at = 0;        // read up to here
    qsizetype m_textStart = 0; // the text not yet given begins here
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    qsizetype m_rawEnd = -1; // where the pending raw text ends; -1 when none is pending
    PageTag m_tag;
    int m_templateDepth = 0;
    int m_foreignDepth = 0;
    bool m_keepAttributes = true;
};

// ASCII white space as HTML counts it.
inline bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

inline bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

inline char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the bytes s[at..] (of n) spell `word` (small letters) in any case.
bool spellsAt(const char* s, qsizetype n, qsizetype at, const char* word);

// The first c in s[from, n); -1 when none.
inline qsizetype findByte(const char* s, qsizetype n, qsizetype from, char c) {
    // Markup's distances are mostly short: the first bytes looked at here, the rest by memchr.
    const qsizetype near = std::min(n, from + 16);
    for (; from < near; ++from) {
        if (s[from] == c) {
            return from;
        }
    }
    if (from >= n) {
        return -1;
    }
    const void* hit = std::memchr(s + from, c, static_cast<std::size_t>(n - from));
    return hit ? static_cast<const char*>(hit) - s : -1;
}

} // namespace velnor
