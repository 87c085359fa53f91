#include "check/pagescan.h"

#include <QStringDecoder>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <gumbo.h>
#include <memory>

namespace velnor {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the bytes at `at` spell `word` (small letters) in any case.
bool spells(const char* s, qsizetype n, qsizetype at, const char* word) {
    const auto length = static_cast<qsizetype>(std::strlen(word));
    if (at < 0 || at + length > n) {
        return false;
    }
    for (qsizetype k = 0; k < length; ++k) {
        if (lower(s[at + k]) != word[k]) {
            return false;
        }
    }
    return true;
}

qsizetype find(const char* s, qsizetype n, qsizetype from, char c) {
    if (from >= n) {
        return -1;
    }
    const void* hit = std::memchr(s + from, c, static_cast<std::size_t>(n - from));
    return hit ? static_cast<const char*>(hit) - s : -1;
}

// The text of an encoding's label as the browser takes it (the labels that name another
// encoding than their own), or empty when no decoder knows it.
QByteArray encodingOfLabel(QByteArray label) {
    label = label.trimmed().toLower();
    if (label.isEmpty()) {
        return {};
    }
    static const char* const asWindows1252[] = {"iso-8859-1", "iso8859-1", "latin1",   "l1",         "ascii",
                                                "us-ascii",   "cp1252",    "x-cp1252", "iso_8859-1", "cp819"};
    for (const char* same : asWindows1252) {
        if (label == same) {
            return "windows-1252";
        }
    }
    // A page cannot declare itself UTF-16 in its own ASCII text: the browser reads UTF-8.
    if (label == "utf8" || label.startsWith("utf-16") || label == "unicode-1-1-utf-8") {
        return "UTF-8";
    }
    if (QStringDecoder(label.constData()).isValid()) {
        return label == "utf-8" ? QByteArray("UTF-8") : label;
    }
    return {};
}

// charset=... in a Content-Type.
QByteArray charsetOfContentType(const QByteArray& content) {
    const qsizetype at = content.toLower().indexOf("charset");
    if (at < 0) {
        return {};
    }
    qsizetype i = at + 7;
    while (i < content.size() && isSpace(content[i])) {
        ++i;
    }
    if (i >= content.size() || content[i] != '=') {
        return {};
    }
    ++i;
    while (i < content.size() && isSpace(content[i])) {
        ++i;
    }
    qsizetype end = i;
    if (i < content.size() && (content[i] == '"' || content[i] == '\'')) {
        const char quote = content[i++];
        end = content.indexOf(quote, i);
        if (end < 0) {
            return {};
        }
    } else {
        while (end < content.size() && !isSpace(content[end]) && content[end] != ';') {
            ++end;
        }
    }
    return content.mid(i, end - i);
}

const char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// The text of a page or style sheet that begins with a UTF-16 byte order mark, as UTF-8 behind
// UTF-8's mark, and the encoding named in *encoding; empty for any other text. The browser reads
// such a text by its mark whatever it declares. Decoded in slices, a pair of surrogates split
// between two kept whole.
QByteArray utf16AsUtf8(const QByteArray& bytes, QByteArray* encoding) {
    const bool little = bytes.startsWith("\xFF\xFE");
    if (!little && !bytes.startsWith("\xFE\xFF")) {
        return {};
    }
    *encoding = little ? "UTF-16LE" : "UTF-16BE";
    // Only the first mark is the text's: another is a character of it.
    QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                           QStringConverter::Flag::ConvertInitialBom);
    QByteArray text(Utf8ByteOrderMark);
    text.reserve(bytes.size() + bytes.size() / 2);
    QString held;
    for (qsizetype start = 2; start < bytes.size(); start += 65536) {
        held +=
            decoder.decode(QByteArrayView(bytes.constData() + start, std::min<qsizetype>(65536, bytes.size() - start)));
        const bool split = !held.isEmpty() && held.back().isHighSurrogate() && start + 65536 < bytes.size();
        text += QStringView(held).chopped(split ? 1 : 0).toUtf8();
        held = split ? held.right(1) : QString();
    }
    text += QString(decoder.decode(QByteArrayView())).toUtf8();
    return text;
}

// Line and column of byte offsets, found in one pass over the text however many there are.
class PlaceSweep {
public:
    PlaceSweep(const QByteArray& bytes, const QByteArray& encoding) : m_bytes(bytes) {
        if (encoding == "UTF-8" && bytes.startsWith(Utf8ByteOrderMark)) {
            // The mark is no character of the first line: editors count from after it.
            m_at = m_counted = m_fed = 3;
        } else if (encoding != "UTF-8") {
            // Single-byte encodings count bytes; others are decoded as the sweep goes.
            bool singleByte = true;
            QStringDecoder probe(encoding.constData(), QStringDecoder::Flag::Stateless);
            for (int b = 0x80; b <= 0xFF && singleByte; ++b) {
                singleByte = QString(probe.decode(QByteArray(1, static_cast<char>(b)))).size() == 1;
            }
            if (!singleByte) {
                m_decoder = std::make_unique<QStringDecoder>(encoding.constData());
            } else {
                m_byteCount = true;
            }
        }
    }

    // An offset to place in any order: all of them are asked for before the first place().
    void want(qsizetype offset, int& line, int& column) { m_wanted.push_back({offset, &line, &column}); }

    // Places an offset, given in page order (so that a page's many links need no list of their
    // own here), and every wanted one up to it.
    void place(qsizetype offset, int& line, int& column) {
        placeWanted(offset);
        advance(offset, line, column);
    }

    // Places the wanted offsets that are left.
    void finish() { placeWanted(m_bytes.size()); }

private:
    struct Wanted {
        qsizetype offset;
        int* line;
        int* column;
    };

    void placeWanted(qsizetype upTo) {
        if (!m_sorted) {
            std::stable_sort(m_wanted.begin(), m_wanted.end(),
                             [](const Wanted& a, const Wanted& b) { return a.offset < b.offset; });
            m_sorted = true;
        }
        for (; m_next < m_wanted.size() && m_wanted[m_next].offset <= upTo; ++m_next) {
            advance(m_wanted[m_next].offset, *m_wanted[m_next].line, *m_wanted[m_next].column);
        }
    }

    // From the last place on to offset, which is not before it.
    void advance(qsizetype offset, int& line, int& column) {
        const char* s = m_bytes.constData();
        const qsizetype n = m_bytes.size();
        const qsizetype target = std::min(offset, n);
        while (m_at < target) {
            const char c = s[m_at];
            if (c == '\n' || c == '\r') {
                count(m_counted, m_at, m_chars);
                ++m_at;
                if (c == '\r' && m_at < n && s[m_at] == '\n') {
                    ++m_at;
                }
                ++m_line;
                m_chars = 0;
                skip(m_at);
                m_counted = m_at;
                continue;
            }
            ++m_at;
        }
        count(m_counted, target, m_chars);
        m_counted = std::max(m_counted, target);
        line = m_line;
        column = m_chars + 1;
    }

    void count(qsizetype from, qsizetype to, int& chars) {
        if (to <= from) {
            return;
        }
        const char* s = m_bytes.constData();
        if (m_byteCount) {
            chars += static_cast<int>(to - from);
        } else if (m_decoder) {
            // In slices, so that a long line is never decoded whole at once.
            for (qsizetype start = from; start < to; start += 65536) {
                const qsizetype length = std::min<qsizetype>(65536, to - start);
                const QString text = m_decoder->decode(QByteArrayView(s + start, length));
                chars += static_cast<int>(
                    std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isLowSurrogate(); }));
            }
            m_fed = to;
        } else {
            for (qsizetype i = from; i < to; ++i) {
                chars += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 ? 1 : 0;
            }
        }
    }

    // The decoder sees every byte in order: line breaks too.
    void skip(qsizetype to) {
        if (m_decoder && to > m_fed) {
            m_decoder->decode(QByteArrayView(m_bytes.constData() + m_fed, to - m_fed));
            m_fed = to;
        }
    }

    const QByteArray& m_bytes;
    std::unique_ptr<QStringDecoder> m_decoder;
    bool m_byteCount = false;
    qsizetype m_fed = 0;
    std::vector<Wanted> m_wanted;
    bool m_sorted = false;
    std::size_t m_next = 0;  // the first wanted offset not placed yet
    qsizetype m_at = 0;      // swept up to here
    qsizetype m_counted = 0; // characters counted up to here on the current line
    int m_line = 1;
    int m_chars = 0;
};

// An attribute of a tag: its value's bytes in the page.
struct Attribute {
    QByteArray name;
    qsizetype begin = 0; // the value's first byte, past its quote
    qsizetype end = 0;
    bool hasValue = false;
};

struct Tag {
    QByteArray name;
    qsizetype begin = 0; // its "<"
    qsizetype end = 0;   // past its ">"
    bool isEnd = false;
    bool selfClosing = false;
    std::vector<Attribute> attributes;

    const Attribute* attribute(const char* wanted) const {
        for (const Attribute& a : attributes) {
            if (a.name == wanted) {
                return &a;
            }
        }
        return nullptr;
    }
};

// Reads the tag at s[at] ("<" then a letter, or "</" then a letter), as the browser's tokenizer
// does; false when the page ends inside it, which drops it.
bool readTag(const char* s, qsizetype n, qsizetype at, bool isEnd, Tag& tag) {
    tag = Tag();
    tag.begin = at;
    tag.isEnd = isEnd;
    qsizetype j = at + (isEnd ? 2 : 1);
    const qsizetype nameStart = j;
    while (j < n && !isSpace(s[j]) && s[j] != '/' && s[j] != '>') {
        ++j;
    }
    tag.name.resize(j - nameStart);
    for (qsizetype k = nameStart; k < j; ++k) {
        tag.name[k - nameStart] = lower(s[k]);
    }
    while (true) {
        while (j < n && isSpace(s[j])) {
            ++j;
        }
        if (j >= n) {
            return false;
        }
        if (s[j] == '>') {
            tag.end = j + 1;
            return true;
        }
        if (s[j] == '/') {
            tag.selfClosing = j + 1 < n && s[j + 1] == '>';
            ++j;
            continue;
        }
        const qsizetype nameBegin = j++;
        while (j < n && !isSpace(s[j]) && s[j] != '/' && s[j] != '>' && s[j] != '=') {
            ++j;
        }
        Attribute attribute;
        attribute.name.resize(j - nameBegin);
        for (qsizetype k = nameBegin; k < j; ++k) {
            attribute.name[k - nameBegin] = lower(s[k]);
        }
        while (j < n && isSpace(s[j])) {
            ++j;
        }
        attribute.begin = attribute.end = j;
        if (j < n && s[j] == '=') {
            ++j;
            while (j < n && isSpace(s[j])) {
                ++j;
            }
            if (j >= n) {
                return false;
            }
            attribute.hasValue = true;
            if (s[j] == '"' || s[j] == '\'') {
                const qsizetype close = find(s, n, j + 1, s[j]);
                if (close < 0) {
                    return false;
                }
                attribute.begin = j + 1;
                attribute.end = close;
                j = close + 1;
            } else {
                attribute.begin = j;
                while (j < n && !isSpace(s[j]) && s[j] != '>') {
                    ++j;
                }
                attribute.end = j;
            }
        }
        // A repeated attribute is dropped: the first one counts.
        if (!tag.attribute(attribute.name.constData())) {
            tag.attributes.push_back(std::move(attribute));
        }
    }
}

// Where the raw text of an element ends: at "</name" followed by a space, "/" or ">".
qsizetype rawTextEnd(const char* s, qsizetype n, qsizetype from, const QByteArray& name) {
    for (qsizetype i = find(s, n, from, '<'); i >= 0; i = find(s, n, i + 1, '<')) {
        const qsizetype after = i + 2 + name.size();
        if (i + 1 < n && s[i + 1] == '/' && spells(s, n, i + 2, name.constData()) &&
            (after >= n || isSpace(s[after]) || s[after] == '/' || s[after] == '>')) {
            return i;
        }
    }
    return n;
}

// Where a script's text ends, its "<!--" and nested "<script" escapes taken as the browser takes
// them.
qsizetype scriptEnd(const char* s, qsizetype n, qsizetype from) {
    enum { Plain, Escaped, DoubleEscaped } state = Plain;
    auto endsName = [&](qsizetype at) { return at >= n || isSpace(s[at]) || s[at] == '/' || s[at] == '>'; };
    for (qsizetype i = from; i < n; ++i) {
        if (s[i] == '-' && state != Plain && i + 2 < n && s[i + 1] == '-' && s[i + 2] == '>') {
            state = Plain;
            i += 2;
        } else if (s[i] == '<') {
            if (state == Plain && i + 3 < n && s[i + 1] == '!' && s[i + 2] == '-' && s[i + 3] == '-') {
                state = Escaped;
                i += 3;
            } else if (i + 1 < n && s[i + 1] == '/' && spells(s, n, i + 2, "script") && endsName(i + 8)) {
                if (state != DoubleEscaped) {
                    return i;
                }
                state = Escaped;
            } else if (state == Escaped && spells(s, n, i + 1, "script") && endsName(i + 7)) {
                state = DoubleEscaped;
            }
        }
    }
    return n;
}

// Past the end of a comment that begins at s[at] ("<!--").
qsizetype commentEnd(const char* s, qsizetype n, qsizetype at) {
    qsizetype j = at + 4;
    if (j < n && s[j] == '>') {
        return j + 1;
    }
    if (j + 1 < n && s[j] == '-' && s[j + 1] == '>') {
        return j + 2;
    }
    for (qsizetype i = find(s, n, j, '-'); i >= 0; i = find(s, n, i + 1, '-')) {
        if (i + 2 < n && s[i + 1] == '-' && s[i + 2] == '>') {
            return i + 3;
        }
        if (i + 3 < n && s[i + 1] == '-' && s[i + 2] == '!' && s[i + 3] == '>') {
            return i + 4;
        }
    }
    return n;
}

bool isIdentByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '\\' || u >= 0x80;
}

// A url() or an @import's address in a style sheet: its bytes.
struct CssReference {
    qsizetype begin;
    qsizetype end;
    bool import;
};

// The url() and @import addresses in s[begin, end), past comments and other strings.
void cssReferences(const char* s, qsizetype begin, qsizetype end, std::vector<CssReference>& out) {
    bool importPending = false;
    qsizetype i = begin;
    while (i < end) {
        const char c = s[i];
        if (c == '/' && i + 1 < end && s[i + 1] == '*') {
            qsizetype j = i + 2;
            while (j + 1 < end && !(s[j] == '*' && s[j + 1] == '/')) {
                ++j;
            }
            i = j + 2;
        } else if (c == '"' || c == '\'') {
            qsizetype j = i + 1;
            while (j < end && s[j] != c && s[j] != '\n') {
                j += s[j] == '\\' ? 2 : 1;
            }
            j = std::min(j, end);
            if (importPending) {
                out.push_back({i + 1, j, true});
                importPending = false;
            }
            i = j + 1;
        } else if (c == '\\') {
            i += 2;
        } else if (c == '@' && spells(s, end, i + 1, "import") && !(i + 7 < end && isIdentByte(s[i + 7]))) {
            importPending = true;
            i += 7;
        } else if ((c == 'u' || c == 'U') && spells(s, end, i, "url(") && (i == begin || !isIdentByte(s[i - 1]))) {
            qsizetype j = i + 4;
            while (j < end && isSpace(s[j])) {
                ++j;
            }
            qsizetype valueBegin = j;
            qsizetype valueEnd = j;
            if (j < end && (s[j] == '"' || s[j] == '\'')) {
                const char quote = s[j];
                valueBegin = ++j;
                while (j < end && s[j] != quote && s[j] != '\n') {
                    j += s[j] == '\\' ? 2 : 1;
                }
                valueEnd = std::min(j, end);
            } else {
                while (j < end && s[j] != ')' && !isSpace(s[j])) {
                    j += s[j] == '\\' ? 2 : 1;
                }
                valueEnd = std::min(j, end);
            }
            out.push_back({valueBegin, valueEnd, importPending});
            importPending = false;
            const qsizetype close = find(s, end, valueEnd, ')');
            i = close < 0 ? end : close + 1;
        } else {
            if (c == ';' || c == '{' || c == '}') {
                importPending = false;
            }
            ++i;
        }
    }
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    return u >= '0' && u <= '9'   ? u - '0'
           : u >= 'a' && u <= 'f' ? u - 'a' + 10
           : u >= 'A' && u <= 'F' ? u - 'A' + 10
                                  : -1;
}

// CSS escapes ("\\26 ", "\\)") read as their characters.
QString cssUnescaped(const QString& text) {
    if (!text.contains(QLatin1Char('\\'))) {
        return text;
    }
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        qsizetype j = i + 1;
        uint code = 0;
        int digits = 0;
        for (int digit; j < text.size() && digits < 6 && (digit = hexDigit(text[j])) >= 0; ++j, ++digits) {
            code = code * 16 + static_cast<uint>(digit);
        }
        if (digits == 0) {
            if (text[j] != QLatin1Char('\n')) {
                out += text[j];
            }
            i = j;
            continue;
        }
        if (j < text.size() && text[j].isSpace()) {
            ++j;
        }
        const char32_t point = code == 0 || code > 0x10FFFF ? char32_t(0xFFFD) : char32_t(code);
        out += QString::fromUcs4(&point, 1);
        i = j - 1;
    }
    return out;
}

// A NUL in a page's text, as the browser's tokenizer reads it: U+FFFD.
QString withoutNul(QString text) {
    return text.contains(QChar(0)) ? text.replace(QChar(0), QChar::ReplacementCharacter) : text;
}

// An attribute value's text, read in the page's encoding (UTF-8 without a decoder), character
// references decoded as the browser's parser decodes them (Debian's gumbo, with the whole table
// of named references).
QString attributeValue(QByteArrayView raw, QStringDecoder* decoder) {
    QString decoded = withoutNul(decoder ? decoder->decode(raw) : QString::fromUtf8(raw));
    if (!decoded.contains(QLatin1Char('&'))) {
        return decoded;
    }
    const QByteArray bytes = decoded.toUtf8();
    const char quote = !bytes.contains('"') ? '"' : !bytes.contains('\'') ? '\'' : '\0';
    if (!quote) {
        return decoded;
    }
    const QByteArray fragment = QByteArray("<a v=") + quote + bytes + quote + '>';
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, fragment.constData(),
                                                   static_cast<std::size_t>(fragment.size()));
    std::vector<const GumboNode*> pending{output->root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT) {
            continue;
        }
        if (node->v.element.tag == GUMBO_TAG_A) {
            if (const GumboAttribute* v = gumbo_get_attribute(&node->v.element.attributes, "v")) {
                decoded = QString::fromUtf8(v->value);
            }
            break;
        }
        for (unsigned i = 0; i < node->v.element.children.length; ++i) {
            pending.push_back(static_cast<const GumboNode*>(node->v.element.children.data[i]));
        }
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return decoded;
}

std::unique_ptr<QStringDecoder> decoderFor(const QByteArray& encoding) {
    if (encoding.isEmpty() || encoding == "UTF-8") {
        return nullptr;
    }
    return std::make_unique<QStringDecoder>(encoding.constData(), QStringDecoder::Flag::Stateless);
}

// Reads one page or style sheet: values decoded in its encoding, their places swept at the end.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_bytes(bytes), s(bytes.constData()), n(bytes.size()) {}

    void setEncoding(const QByteArray& encoding) {
        m_encoding = encoding;
        m_decoder = decoderFor(encoding);
    }

    QString text(qsizetype begin, qsizetype end) const {
        const QByteArrayView raw(s + begin, end - begin);
        return withoutNul(m_decoder ? m_decoder->decode(raw) : QString::fromUtf8(raw));
    }

    QString value(qsizetype begin, qsizetype end) const {
        return attributeValue(QByteArrayView(s + begin, end - begin), m_decoder.get());
    }

    void addStyle(qsizetype begin, qsizetype end, std::vector<PageResource>& out, std::vector<qsizetype>& offsets) {
        std::vector<CssReference> found;
        cssReferences(s, begin, end, found);
        for (const CssReference& ref : found) {
            PageResource resource;
            resource.what = ref.import ? "@import" : "url()";
            resource.styleSheet = ref.import;
            m_cssValues.emplace_back(out.size(), ref);
            out.push_back(std::move(resource));
            offsets.push_back(ref.begin);
        }
    }

    // The addresses found by addStyle, read once the encoding is known.
    void decodeStyles(std::vector<PageResource>& out) const {
        for (const auto& [index, ref] : m_cssValues) {
            out[index].value = cssUnescaped(text(ref.begin, ref.end));
        }
    }

    const QByteArray& m_bytes;
    const char* s;
    qsizetype n;
    QByteArray m_encoding = "UTF-8";
    std::unique_ptr<QStringDecoder> m_decoder;
    std::vector<std::pair<std::size_t, CssReference>> m_cssValues;
};

// An attribute's value alone, without a name of its own to keep.
Attribute spanOf(const Attribute& a) {
    return Attribute{QByteArray(), a.begin, a.end, a.hasValue};
}

// The names of the tags that links come from, which a kept link names by index.
const QByteArray LinkTags[] = {QByteArrayLiteral("a"), QByteArrayLiteral("area"), QByteArrayLiteral("form"),
                               QByteArrayLiteral("frame"), QByteArrayLiteral("iframe")};

unsigned char linkTag(const QByteArray& name) {
    return static_cast<unsigned char>(std::find(std::begin(LinkTags), std::end(LinkTags), name) - std::begin(LinkTags));
}

struct FormField {
    int form;
    Attribute name;
    enum { Empty, On, Value } kind;
    Attribute value;
};

QByteArray formEncoded(const QString& text) {
    QByteArray encoded = QUrl::toPercentEncoding(text, " ");
    encoded.replace(' ', '+');
    return encoded;
}

bool relLoads(const QByteArray& rel, bool& styleSheet) {
    static const QByteArrayList loading = {"stylesheet", "icon",    "apple-touch-icon", "apple-touch-icon-precomposed",
                                           "mask-icon",  "preload", "modulepreload",    "prefetch",
                                           "manifest"};
    bool loads = false;
    for (const QByteArray& word : rel.toLower().simplified().split(' ')) {
        loads = loads || loading.contains(word);
        styleSheet = styleSheet || word == "stylesheet";
    }
    return loads;
}

} // namespace

PageScan scanPage(const QByteArray& bytes) {
    QByteArray utf16;
    if (const QByteArray text = utf16AsUtf8(bytes, &utf16); !text.isEmpty()) {
        PageScan scan = scanPage(text);
        scan.encoding = utf16;
        scan.readAsUtf8 = false;
        return scan;
    }
    PageScan scan;
    Reader reader(bytes);
    const char* s = bytes.constData();
    const qsizetype n = bytes.size();

    std::vector<qsizetype> resourceOffsets;
    std::vector<std::pair<std::size_t, Attribute>> resourceValues; // resources whose value is an attribute's
    std::vector<qsizetype> inputOffsets;
    std::vector<FormField> fields;
    int forms = 0;
    int openForm = -1;
    Attribute base;
    bool hasBase = false;
    QByteArray declared;
    // The browser looks for a meta charset in the head, and in the first 1,024 bytes whatever
    // they hold: a tag that a head cannot hold, once past them, ends the search.
    bool inHead = true;
    bool charsetSought = true;

    auto addResource = [&](const Tag& tag, const Attribute& a) {
        PageResource resource;
        resource.what = "<" + tag.name + ' ' + a.name + '>';
        resourceValues.emplace_back(scan.resources.size(), spanOf(a));
        scan.resources.push_back(std::move(resource));
        resourceOffsets.push_back(a.begin);
    };
    auto addSrcset = [&](const Tag& tag, const Attribute& a) {
        qsizetype j = a.begin;
        while (j < a.end) {
            while (j < a.end && (isSpace(s[j]) || s[j] == ',')) {
                ++j;
            }
            const qsizetype begin = j;
            while (j < a.end && !isSpace(s[j])) {
                ++j;
            }
            qsizetype end = j;
            const bool trailingComma = end > begin && s[end - 1] == ',';
            while (end > begin && s[end - 1] == ',') {
                --end;
            }
            if (end > begin) {
                addResource(tag, Attribute{a.name, begin, end, true});
            }
            if (trailingComma) {
                continue;
            }
            for (int depth = 0; j < a.end; ++j) {
                if (s[j] == '(') {
                    ++depth;
                } else if (s[j] == ')' && depth > 0) {
                    --depth;
                } else if (s[j] == ',' && depth == 0) {
                    ++j;
                    break;
                }
            }
        }
    };

    // A meta's charset, as the browser's search takes it: the first one that names an encoding it
    // knows wins; one it does not know is passed over, though it still declares. One that the
    // search no longer sees is only kept for its place.
    qsizetype lateCharsetAt = -1;
    auto readCharset = [&](const Tag& meta) {
        QByteArray charset;
        bool declares = false;
        if (const Attribute* a = meta.attribute("charset")) {
            declares = true;
            charset = bytes.mid(a->begin, a->end - a->begin);
        } else if (const Attribute* equiv = meta.attribute("http-equiv");
                   equiv && bytes.mid(equiv->begin, equiv->end - equiv->begin).toLower() == "content-type") {
            if (const Attribute* content = meta.attribute("content")) {
                charset = charsetOfContentType(bytes.mid(content->begin, content->end - content->begin));
                declares = !charset.isEmpty();
            }
        }
        if (declares && charsetSought) {
            scan.declaresCharset = true;
            declared = encodingOfLabel(charset);
            charsetSought = declared.isEmpty();
        } else if (declares && !scan.declaresCharset && lateCharsetAt < 0) {
            lateCharsetAt = meta.begin;
        }
    };

    int templateDepth = 0;
    int foreignDepth = 0;
    qsizetype i = 0;
    Tag tag;
    // Kept with the value's bytes where they are in the page; copied out at the end.
    auto addLink = [&](PageLink::Kind kind, const Attribute* value) {
        PageLinks::Kept link;
        link.at = value ? value->begin : tag.begin;
        link.length = value ? static_cast<int>(value->end - value->begin) : 0;
        link.kind = kind;
        link.tag = linkTag(tag.name);
        link.hasValue = value != nullptr;
        scan.links.m_links.push_back(link);
    };
    while ((i = find(s, n, i, '<')) >= 0 && i + 1 < n) {
        charsetSought = charsetSought && (inHead || i < 1024);
        const char next = s[i + 1];
        if (next == '!') {
            if (i + 3 < n && s[i + 2] == '-' && s[i + 3] == '-') {
                i = commentEnd(s, n, i);
            } else if (foreignDepth > 0 && bytes.mid(i + 2, 7) == "[CDATA[") {
                const qsizetype close = bytes.indexOf("]]>", i + 9);
                i = close < 0 ? n : close + 3;
            } else {
                const qsizetype close = find(s, n, i + 2, '>');
                i = close < 0 ? n : close + 1;
            }
            continue;
        }
        if (next == '?' || (next == '/' && i + 2 < n && !isAsciiLetter(s[i + 2]))) {
            const qsizetype close = find(s, n, i + 2, '>');
            i = close < 0 ? n : close + 1;
            continue;
        }
        const bool isEnd = next == '/';
        if (!isEnd && !isAsciiLetter(next)) {
            ++i;
            continue;
        }
        if (!readTag(s, n, i, isEnd, tag)) {
            break;
        }
        i = tag.end;
        const QByteArray& name = tag.name;
        if (!isEnd && name == "meta") {
            readCharset(tag);
        }
        if (charsetSought) {
            static const QByteArrayList headTags = {"script", "noscript", "style", "link",
                                                    "meta",   "object",   "title", "base"};
            inHead = inHead && (headTags.contains(name) || (!isEnd && (name == "html" || name == "head")));
        }
        if (isEnd) {
            if (name == "template" && templateDepth > 0) {
                --templateDepth;
            } else if ((name == "svg" || name == "math") && foreignDepth > 0) {
                --foreignDepth;
            } else if (name == "form" && templateDepth == 0) {
                openForm = -1;
            }
            continue;
        }
        if (name == "template") {
            ++templateDepth;
            continue;
        }
        if ((name == "svg" || name == "math") && !tag.selfClosing) {
            ++foreignDepth;
        }
        // What a template holds is never on screen; the contents of raw text elements are read
        // past, in templates too. In SVG and MathML only links count.
        const bool shown = templateDepth == 0 && foreignDepth == 0;
        if (templateDepth == 0 && foreignDepth > 0 && name == "a") {
            const Attribute* href = tag.attribute("href") ? tag.attribute("href") : tag.attribute("xlink:href");
            if (href) {
                addLink(PageLink::Kind::Link, href);
            }
            continue;
        }
        auto value = [&](const char* attribute) { return tag.attribute(attribute); };
        if (shown) {
            if (name == "a" || name == "area") {
                if (const Attribute* href = value("href")) {
                    addLink(PageLink::Kind::Link, href);
                }
            } else if (name == "form") {
                // A form inside a form is dropped by the browser; its fields go to the outer one.
                if (openForm < 0) {
                    openForm = forms++;
                    PageLinks::Form form;
                    if (const Attribute* method = value("method")) {
                        form.get = reader.value(method->begin, method->end)
                                       .compare(QLatin1String("post"), Qt::CaseInsensitive) != 0;
                    }
                    scan.links.m_forms.push_back(form);
                    addLink(PageLink::Kind::Form, value("action"));
                }
            } else if (name == "frame" || name == "iframe") {
                if (const Attribute* src = value("src")) {
                    addLink(PageLink::Kind::Frame, src);
                }
            } else if (name == "base") {
                if (const Attribute* href = value("href"); href && !hasBase) {
                    base = *href;
                    hasBase = true;
                }
            } else if (name == "input") {
                const Attribute* type = value("type");
                const QByteArray typeText =
                    type ? bytes.mid(type->begin, type->end - type->begin).toLower() : QByteArray();
                if (typeText == "file") {
                    scan.fileInputs.emplace_back();
                    inputOffsets.push_back(type->begin);
                }
                if (typeText == "image") {
                    if (const Attribute* src = value("src")) {
                        addResource(tag, *src);
                    }
                }
                const Attribute* field = value("name");
                const bool choice = typeText == "checkbox" || typeText == "radio";
                static const QByteArrayList notSent = {"submit", "reset", "button", "image", "file"};
                if (openForm >= 0 && field && field->end > field->begin && !value("disabled") &&
                    !notSent.contains(typeText) && (!choice || value("checked"))) {
                    const Attribute* v = value("value");
                    fields.push_back({openForm, *field,
                                      choice && !v ? FormField::On
                                      : v          ? FormField::Value
                                                   : FormField::Empty,
                                      v ? *v : Attribute{}});
                }
            } else if (name == "textarea" || name == "select") {
                const Attribute* field = value("name");
                if (openForm >= 0 && field && field->end > field->begin && !value("disabled")) {
                    fields.push_back({openForm, *field, FormField::Empty, {}});
                }
            } else if (name == "img" || name == "source") {
                if (const Attribute* src = value("src")) {
                    addResource(tag, *src);
                }
                if (const Attribute* srcset = value("srcset")) {
                    addSrcset(tag, *srcset);
                }
            } else if (name == "video" || name == "audio" || name == "track" || name == "embed" || name == "script") {
                if (const Attribute* src = value("src")) {
                    addResource(tag, *src);
                }
                if (const Attribute* poster = name == "video" ? value("poster") : nullptr) {
                    addResource(tag, *poster);
                }
            } else if (name == "object") {
                if (const Attribute* data = value("data")) {
                    addResource(tag, *data);
                }
            } else if (name == "link") {
                bool styleSheet = false;
                const Attribute* rel = value("rel");
                const Attribute* href = value("href");
                if (rel && href && relLoads(bytes.mid(rel->begin, rel->end - rel->begin), styleSheet)) {
                    addResource(tag, *href);
                    scan.resources.back().styleSheet = styleSheet;
                }
            } else if (name == "body" || name == "table" || name == "td" || name == "th") {
                if (const Attribute* background = value("background")) {
                    addResource(tag, *background);
                }
            }
            if (const Attribute* style = value("style")) {
                reader.addStyle(style->begin, style->end, scan.resources, resourceOffsets);
            }
        }
        if (foreignDepth > 0) {
            continue;
        }
        if (name == "script") {
            i = scriptEnd(s, n, i);
        } else if (name == "style" || name == "xmp" || name == "iframe" || name == "noembed" || name == "noframes" ||
                   name == "noscript" || name == "title" || name == "textarea") {
            // Scripts run in Velnor: noscript's content is raw text, as the browser reads it then.
            const qsizetype end = rawTextEnd(s, n, i, name);
            if (name == "style" && shown) {
                reader.addStyle(i, end, scan.resources, resourceOffsets);
            }
            i = end;
        } else if (name == "plaintext") {
            break;
        }
    }

    // How the text is read: its byte order mark, else its declared charset, else UTF-8 when it is
    // valid UTF-8, else the code page of the courses' systems.
    if (bytes.startsWith(Utf8ByteOrderMark)) {
        scan.declaresCharset = true;
        declared = "UTF-8";
    }
    scan.encoding = !declared.isEmpty()   ? declared
                    : bytes.isValidUtf8() ? QByteArray("UTF-8")
                                          : QByteArray(FallbackEncoding);
    scan.readAsUtf8 = scan.encoding == "UTF-8";
    reader.setEncoding(scan.encoding);

    std::vector<QByteArrayList> queries(static_cast<std::size_t>(forms));
    for (const FormField& field : fields) {
        const QString value = field.kind == FormField::On      ? QStringLiteral("on")
                              : field.kind == FormField::Value ? reader.value(field.value.begin, field.value.end)
                                                               : QString();
        queries[static_cast<std::size_t>(field.form)]
            << formEncoded(reader.value(field.name.begin, field.name.end)) + '=' + formEncoded(value);
    }
    for (std::size_t k = 0; k < queries.size(); ++k) {
        scan.links.m_forms[k].query = QString::fromLatin1(queries[k].join('&'));
    }
    for (const auto& [index, attribute] : resourceValues) {
        scan.resources[index].value = reader.value(attribute.begin, attribute.end);
    }
    reader.decodeStyles(scan.resources);
    if (hasBase) {
        scan.baseHref = reader.value(base.begin, base.end);
    }

    PlaceSweep places(bytes, scan.encoding);
    for (std::size_t k = 0; k < scan.resources.size(); ++k) {
        places.want(resourceOffsets[k], scan.resources[k].line, scan.resources[k].column);
    }
    for (std::size_t k = 0; k < scan.fileInputs.size(); ++k) {
        places.want(inputOffsets[k], scan.fileInputs[k].line, scan.fileInputs[k].column);
    }
    const auto firstNonAscii =
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
    if (firstNonAscii != bytes.end()) {
        places.want(firstNonAscii - bytes.begin(), scan.nonAsciiLine, scan.nonAsciiColumn);
    }
    if (lateCharsetAt >= 0 && !scan.declaresCharset) {
        places.want(lateCharsetAt, scan.lateCharset.line, scan.lateCharset.column);
    }
    // The links keep their values' bytes, not the page, which need not outlive the scan. They are
    // in page order, so they are placed as they come, with no list of places of their own.
    PageLinks& links = scan.links;
    links.m_encoding = scan.encoding;
    qsizetype valueBytes = 0;
    for (const PageLinks::Kept& link : links.m_links) {
        valueBytes += link.length;
    }
    links.m_values.reserve(valueBytes);
    for (PageLinks::Kept& link : links.m_links) {
        links.m_values.append(s + link.at, link.length);
        places.place(link.at, link.line, link.column);
    }
    places.finish();
    return scan;
}

void PageLinks::forEach(const std::function<void(const PageLink&)>& visit) const {
    const std::unique_ptr<QStringDecoder> decoder = decoderFor(m_encoding);
    PageLink link;
    qsizetype value = 0; // where the link's value begins in m_values
    std::size_t form = 0;
    for (const Kept& kept : m_links) {
        link.kind = kept.kind;
        link.tag = LinkTags[kept.tag];
        link.hasValue = kept.hasValue;
        link.value = kept.hasValue
                         ? attributeValue(QByteArrayView(m_values.constData() + value, kept.length), decoder.get())
                         : QString();
        value += kept.length;
        link.line = kept.line;
        link.column = kept.column;
        const bool isForm = kept.kind == PageLink::Kind::Form;
        link.formGet = isForm ? m_forms[form].get : true;
        link.formQuery = isForm ? m_forms[form++].query : QString();
        visit(link);
    }
}

std::vector<PageResource> scanStyleSheet(const QByteArray& bytes) {
    QByteArray utf16;
    if (const QByteArray text = utf16AsUtf8(bytes, &utf16); !text.isEmpty()) {
        return scanStyleSheet(text);
    }
    Reader reader(bytes);
    reader.setEncoding(bytes.isValidUtf8() ? QByteArray("UTF-8") : QByteArray(FallbackEncoding));
    std::vector<PageResource> resources;
    std::vector<qsizetype> offsets;
    reader.addStyle(0, bytes.size(), resources, offsets);
    reader.decodeStyles(resources);
    PlaceSweep places(bytes, reader.m_encoding);
    for (std::size_t k = 0; k < resources.size(); ++k) {
        places.want(offsets[k], resources[k].line, resources[k].column);
    }
    places.finish();
    return resources;
}

} // namespace velnor
