/*
 * Walks the page's bytes once and hands out tokens as positions into them, so text is never
 * copied; only tag and attribute names are, lowered. The caller repeats next(), which gives
 * pending raw text first, then the text before the next markup, then what markupAt makes of that
 * markup. For a tag, readTag fills the one PageTag used throughout, countDepths follows templates
 * and SVG or MathML, and seekRawTextEnd may leave m_rawEnd for the following call. Element names
 * are compared by packed keys, not by their text.
 */
#include "search/pagetokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace velnor {

bool spellsAt(const char* s, qsizetype n, qsizetype at, const char* word) {
    const auto length = static_cast<qsizetype>(std::strlen(word));
    // Checked before any byte is read, so callers may pass a position near or past the end of the
    // page.
    if (at < 0 || at + length > n) {
        return false;
    }
    for (qsizetype k = 0; k < length; ++k) {
        if (asciiLower(s[at + k]) != word[k]) {
            return false;
        }
    }
    return true;
}

// Looks only at the first m_count slots, since those beyond hold leftovers of earlier tags. The
// pointer is good until the next tag is read, which writes into the same slots. When attributes
// are skipped the count stays 0 and the answer is null.
const PageAttribute* PageTag::attribute(const char* wanted) const {
    for (std::size_t k = 0; k < m_count; ++k) {
        if (m_attributes[k].name == wanted) {
            return &m_attributes[k];
        }
    }
    return nullptr;
}

// Bytes 0 to 7 go into head and the rest into tail, whose top byte holds the length; that is why
// 15 bytes is the limit. "plaintext" puts its last "t" in tail's lowest byte and 9 in the top one.
// A longer name leaves both words all ones, which no packed name can equal, as its top byte is at
// most 15.
ElementKey ElementKey::of(const char* name, std::size_t length) {
    ElementKey key;
    if (length <= 15) {
        key = startOf(length);
        for (std::size_t k = 0; k < length; ++k) {
            key.put(k, name[k]);
        }
    }
    return key;
}

// The names must be in small letters and at most 15 bytes long, because all longer names share one
// key.
ElementNames::ElementNames(std::initializer_list<const char*> names) {
    // Open addressing in a table at least four times the names' count, so that a look-up takes one
    // or two probes.
    std::size_t size = 16;
    // The size stays a power of two, so that m_mask can stand for a remainder: 8 names give 32
    // slots and a mask of 31. The slots left empty are also what ends the probing in contains().
    while (size < 4 * names.size()) {
        size *= 2;
    }
    m_slots.resize(size);
    m_mask = size - 1;
    for (const char* name : names) {
        const ElementKey key = ElementKey::of(name, std::strlen(name));
        std::size_t at = slotOf(key);
        // Steps past slots taken by other keys; a name listed twice stops at its own slot and is
        // just written again.
        while (m_slots[at].used && !(m_slots[at].key == key)) {
            at = (at + 1) & m_mask;
        }
        m_slots[at] = {key, true};
    }
}

namespace {

// s[from, to) in small letters into name, whose memory is used again.
void lowerInto(QByteArray& name, const char* s, qsizetype from, qsizetype to) {
    name.resize(to - from);
    char* out = name.data();
    for (qsizetype k = from; k < to; ++k) {
        out[k - from] = asciiLower(s[k]);
    }
}

// The tag's name, s[from, to), in small letters, with its key made as it is lowered.
void readName(PageTag& tag, const char* s, qsizetype from, qsizetype to) {
    const qsizetype length = to - from;
    tag.name.resize(length);
    char* out = tag.name.data();
    // Such a name is still kept in full in tag.name. The key must be reset here because the tag is
    // used again and would otherwise keep the key of the one before.
    if (length > 15) {
        for (qsizetype k = 0; k < length; ++k) {
            out[k] = asciiLower(s[from + k]);
        }
        tag.key = ElementKey();
        return;
    }
    // Packed in registers: bytes stored one by one and read back as words would stall the load.
    ElementKey key = ElementKey::startOf(static_cast<std::size_t>(length));
    for (qsizetype k = 0; k < length; ++k) {
        const char c = asciiLower(s[from + k]);
        out[k] = c;
        key.put(static_cast<std::size_t>(k), c);
    }
    tag.key = key;
}

const ElementKey kScript = ElementKey::of("script", 6);
const ElementKey kTemplate = ElementKey::of("template", 8);
const ElementKey kSvg = ElementKey::of("svg", 3);
const ElementKey kMath = ElementKey::of("math", 4);
const ElementKey kPlaintext = ElementKey::of("plaintext", 9);

// Where the raw text of an element ends: at "</name" followed by a space, "/" or ">".
qsizetype rawTextEnd(const char* s, qsizetype n, qsizetype from, const QByteArray& name) {
    for (qsizetype i = findByte(s, n, from, '<'); i >= 0; i = findByte(s, n, i + 1, '<')) {
        // The byte after the name decides: "</styles>" does not end a style element, while
        // "</style" as the last bytes of the page does.
        const qsizetype after = i + 2 + name.size();
        if (i + 1 < n && s[i + 1] == '/' && spellsAt(s, n, i + 2, name.constData()) &&
            (after >= n || isHtmlSpace(s[after]) || s[after] == '/' || s[after] == '>')) {
            return i;
        }
    }
    return n;
}

// Where a script's text ends, its "<!--" and nested "<script" escapes taken as the browser takes
// them.
qsizetype scriptEnd(const char* s, qsizetype n, qsizetype from) {
    // In "<!--<script></script>--></script>" the "<!--" leads to Escaped and the inner "<script>"
    // to DoubleEscaped, so the first "</script>" only steps back to Escaped. The "-->" returns to
    // Plain, and the last "</script>" ends the text.
    enum { Plain, Escaped, DoubleEscaped } state = Plain;
    auto endsName = [&](qsizetype at) { return at >= n || isHtmlSpace(s[at]) || s[at] == '/' || s[at] == '>'; };
    for (qsizetype i = from; i < n; ++i) {
        if (state == Plain) {
            // Outside the escapes only a "<" counts.
            i = findByte(s, n, i, '<');
            if (i < 0) {
                return n;
            }
        }
        if (s[i] == '-' && state != Plain && i + 2 < n && s[i + 1] == '-' && s[i + 2] == '>') {
            state = Plain;
            i += 2;
        } else if (s[i] == '<') {
            if (state == Plain && i + 3 < n && s[i + 1] == '!' && s[i + 2] == '-' && s[i + 3] == '-') {
                state = Escaped;
                i += 3;
            } else if (i + 1 < n && s[i + 1] == '/' && spellsAt(s, n, i + 2, "script") && endsName(i + 8)) {
                if (state != DoubleEscaped) {
                    return i;
                }
                state = Escaped;
            } else if (state == Escaped && spellsAt(s, n, i + 1, "script") && endsName(i + 7)) {
                state = DoubleEscaped;
            }
        }
    }
    return n;
}

// Past the end of a comment that begins at s[at] ("<!--").
qsizetype commentEnd(const char* s, qsizetype n, qsizetype at) {
    // "<!-->" and "<!--->" are whole comments, which the search below would miss, as it wants two
    // dashes after the opening. "--!>" closes a comment as "-->" does, and one never closed takes
    // the rest of the page.
    qsizetype j = at + 4;
    if (j < n && s[j] == '>') {
        return j + 1;
    }
    if (j + 1 < n && s[j] == '-' && s[j + 1] == '>') {
        return j + 2;
    }
    for (qsizetype i = findByte(s, n, j, '-'); i >= 0; i = findByte(s, n, i + 1, '-')) {
        if (i + 2 < n && s[i + 1] == '-' && s[i + 2] == '>') {
            return i + 3;
        }
        if (i + 3 < n && s[i + 1] == '-' && s[i + 2] == '!' && s[i + 3] == '>') {
            return i + 4;
        }
    }
    return n;
}

// What ends the parts of a tag, by byte: white space, "/", ">" and "=", looked up in one table.
enum : unsigned char { Space = 1, Slash = 2, Greater = 4, Equals = 8 };
unsigned char classOf(char c) {
    static const auto table = [] {
        std::array<unsigned char, 256> classes{};
        for (const unsigned char b : {' ', '\t', '\n', '\r', '\f'}) {
            classes[b] = Space;
        }
        classes['/'] = Slash;
        classes['>'] = Greater;
        classes['='] = Equals;
        return classes;
    }();
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    return table[static_cast<unsigned char>(c)];
}

// Past the bytes from j on that belong to none of the classes in stops.
qsizetype skipUntil(const char* s, qsizetype n, qsizetype j, unsigned char stops) {
    while (j < n && (classOf(s[j]) & stops) == 0) {
        ++j;
    }
    return j;
}

qsizetype skipSpaces(const char* s, qsizetype n, qsizetype j) {
    while (j < n && classOf(s[j]) == Space) {
        ++j;
    }
    return j;
}

bool isSvgOrMath(const ElementKey& key) {
    return key == kSvg || key == kMath;
}

// The elements whose content the browser reads as raw text, up to their own end tag.
bool isRawTextElement(const ElementKey& key) {
    static const ElementNames names = {"iframe", "noembed",  "noframes", "noscript",
                                       "style",  "textarea", "title",    "xmp"};
    return names.contains(key);
}

} // namespace

// Reads the tag at s[at] ("<" then a letter, or "</"), as the browser's tokenizer does; false
// when the page ends inside it, which drops it.
bool PageTokenizer::readTag(qsizetype at, bool isEnd) {
    PageTag& tag = m_tag;
    tag.m_count = 0;
    tag.begin = at;
    tag.end = at;
    tag.isEnd = isEnd;
    tag.selfClosing = false;
    qsizetype j = at + (isEnd ? 2 : 1);
    const qsizetype nameStart = j;
    j = skipUntil(s, n, j, Space | Slash | Greater);
    readName(tag, s, nameStart, j);
    PageAttribute skipped; // stands for each attribute when attributes are not kept
    while (true) {
        j = skipSpaces(s, n, j);
        if (j >= n) {
            return false;
        }
        if (s[j] == '>') {
            tag.end = j + 1;
            return true;
        }
        if (s[j] == '/') {
            // Only a "/" directly before the ">" counts; any other is passed over like a space.
            tag.selfClosing = j + 1 < n && s[j + 1] == '>';
            ++j;
            continue;
        }
        const qsizetype nameBegin = j;
        // Starting at j + 1 takes the first byte into the name whatever it is, so a stray "="
        // begins a name and the loop always moves on.
        j = skipUntil(s, n, j + 1, Space | Slash | Greater | Equals);
        // The list grows before the reference below is taken, since growing may move its elements.
        if (m_keepAttributes && tag.m_count == tag.m_attributes.size()) {
            tag.m_attributes.emplace_back();
        }
        PageAttribute& attribute = m_keepAttributes ? tag.m_attributes[tag.m_count] : skipped;
        if (m_keepAttributes) {
            lowerInto(attribute.name, s, nameBegin, j);
        }
        attribute.hasValue = false;
        j = skipSpaces(s, n, j);
        attribute.begin = attribute.end = j;
        if (j < n && s[j] == '=') {
            j = skipSpaces(s, n, j + 1);
            if (j >= n) {
                return false;
            }
            attribute.hasValue = true;
            if (s[j] == '"' || s[j] == '\'') {
                const qsizetype close = findByte(s, n, j + 1, s[j]);
                if (close < 0) {
                    return false;
                }
                attribute.begin = j + 1;
                attribute.end = close;
                j = close + 1;
            } else {
                attribute.begin = j;
                // A "/" does not end an unquoted value: in "<a href=x/>" the value is "x/" and the
                // tag is not self-closing.
                j = skipUntil(s, n, j, Space | Greater);
                attribute.end = j;
            }
        }
        if (!m_keepAttributes) {
            continue;
        }
        const auto first = tag.m_attributes.cbegin();
        const auto same = [&](const PageAttribute& a) { return a.name == attribute.name; };
        // The new attribute sits just past the counted ones, so it is not compared with itself. If
        // its name is already there, the count stays and the next attribute overwrites the slot.
        if (std::none_of(first, first + static_cast<std::ptrdiff_t>(tag.m_count), same)) {
            ++tag.m_count;
        }
    }
}

// The bytes are not copied: the array must outlive the tokenizer and stay unchanged while it is in
// use.
PageTokenizer::PageTokenizer(const QByteArray& bytes, Attributes attributes)
    : m_bytes(bytes), s(bytes.constData()), n(bytes.size()), m_keepAttributes(attributes == Attributes::Kept) {}

PageTokenizer::Token PageTokenizer::next() {
    // Raw text is given even when empty, so "<script></script>" yields a tag, an empty RawText and
    // the end tag.
    if (m_rawEnd >= 0) {
        m_begin = m_at;
        m_end = m_rawEnd;
        m_at = m_textStart = m_rawEnd;
        m_rawEnd = -1;
        return Token::RawText;
    }
    qsizetype i = m_at;
    while ((i = findByte(s, n, i, '<')) >= 0 && i + 1 < n) {
        const char after = s[i + 1];
        if (after != '!' && after != '?' && after != '/' && !isAsciiLetter(after)) {
            ++i; // a "<" of the text
            continue;
        }
        // The text goes out first and m_at stays on the "<"; the next call finds no text waiting
        // there and reads the markup.
        if (m_textStart < i) {
            m_begin = m_textStart;
            m_end = i;
            m_at = m_textStart = i;
            return Token::Text;
        }
        const Token token = markupAt(i);
        if (token != Token::Text) {
            return token;
        }
        // Nothing came of this markup, so the search goes on behind it. Text on the two sides of a
        // comment comes as two tokens: "a<!-- x -->b" gives "a", then "b".
        i = m_at;
    }
    m_at = n;
    if (m_textStart < n) {
        m_begin = m_textStart;
        m_end = n;
        m_textStart = n;
        return Token::Text;
    }
    return Token::End;
}

// Reads the markup at s[at]; Text when it gives no token (a comment and the like).
PageTokenizer::Token PageTokenizer::markupAt(qsizetype at) {
    const char after = s[at + 1];
    if (after == '!') {
        if (at + 3 < n && s[at + 2] == '-' && s[at + 3] == '-') {
            m_at = commentEnd(s, n, at);
        } else if (m_foreignDepth > 0 && at + 9 <= n && std::memcmp(s + at + 2, "[CDATA[", 7) == 0) {
            // The content starts 9 bytes in, past "<![CDATA[". Outside SVG and MathML the branch
            // below takes the same bytes only up to the first ">", so "<![CDATA[a>b]]>" leaves
            // "b]]>" as text.
            const qsizetype close = m_bytes.indexOf("]]>", at + 9);
            m_begin = at + 9;
            m_end = close < 0 ? n : close;
            m_at = m_textStart = close < 0 ? n : close + 3;
            return Token::CData;
        } else {
            const qsizetype close = findByte(s, n, at + 2, '>');
            m_at = close < 0 ? n : close + 1;
        }
        m_textStart = m_at;
        return Token::Text;
    }
    if (after == '?' || (after == '/' && at + 2 < n && !isAsciiLetter(s[at + 2]))) {
        const qsizetype close = findByte(s, n, at + 2, '>');
        m_at = m_textStart = close < 0 ? n : close + 1;
        return Token::Text;
    }
    if (!readTag(at, after == '/')) {
        // With both positions at the end, each later call gives End too.
        m_at = m_textStart = n;
        return Token::End;
    }
    m_at = m_textStart = m_tag.end;
    countDepths();
    // Inside SVG or MathML, elements such as title and style hold ordinary markup, so no raw text
    // is sought there.
    if (!m_tag.isEnd && m_foreignDepth == 0) {
        seekRawTextEnd();
    }
    return Token::Tag;
}

// End tags without a start leave the depths at 0. A self-closing svg or math is not counted, since
// no end tag would bring the depth down again; a template counts even with the slash, which HTML
// ignores there.
void PageTokenizer::countDepths() {
    const ElementKey& key = m_tag.key;
    if (m_tag.isEnd) {
        if (key == kTemplate && m_templateDepth > 0) {
            --m_templateDepth;
        } else if (isSvgOrMath(key) && m_foreignDepth > 0) {
            --m_foreignDepth;
        }
    } else if (key == kTemplate) {
        ++m_templateDepth;
    } else if (isSvgOrMath(key) && !m_tag.selfClosing) {
        ++m_foreignDepth;
    }
}

// Needs m_at just past the start tag. It only notes where the raw text ends; next() hands it out
// and then reads the end tag as any other. Nothing ends plaintext but the end of the page.
void PageTokenizer::seekRawTextEnd() {
    const ElementKey& key = m_tag.key;
    if (key == kScript) {
        m_rawEnd = scriptEnd(s, n, m_at);
    } else if (isRawTextElement(key)) {
        m_rawEnd = rawTextEnd(s, n, m_at, m_tag.name);
    } else if (key == kPlaintext) {
        m_rawEnd = n;
    }
}

} // namespace velnor
