/*
 * Finds the addresses that style text refers to and decodes text by the page's encoding. The work
 * has two steps: addStyle scans raw bytes and stores only where each address lies, and
 * decodeStyles later turns those ranges into text, so the encoding must be set before the second
 * step. scanStyleSheet runs both for a whole style sheet and then has PlaceSweep fill in the lines
 * and columns.
 */
#include "check/pagereader.h"

#include "check/pageplaces.h"
#include "search/charreferences.h"
#include "search/pagecharset.h"
#include "search/pagetokenizer.h"

#include <algorithm>

namespace velnor {

namespace {

// Bytes that can be part of a CSS name, so that "url(" at the end of "myurl(" or "@import" at the
// start of "@imported" is not taken for the real thing.
bool isIdentByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '\\' || u >= 0x80;
}

// The url() and @import addresses in s[begin, end), past comments and other strings.
void cssReferences(const char* s, qsizetype begin, qsizetype end, std::vector<CssReference>& out) {
    // True from an @import until its address is found, or until ";", "{" or "}" ends the rule
    // without one.
    bool importPending = false;
    qsizetype i = begin;
    while (i < end) {
        const char c = s[i];
        if (c == '/' && i + 1 < end && s[i + 1] == '*') {
            qsizetype j = i + 2;
            while (j + 1 < end && !(s[j] == '*' && s[j + 1] == '/')) {
                ++j;
            }
            // For a comment that is never closed this goes past end, which stops the outer loop.
            i = j + 2;
        } else if (c == '"' || c == '\'') {
            qsizetype j = i + 1;
            while (j < end && s[j] != c && s[j] != '\n') {
                // A backslash takes the next byte with it, so an escaped quote does not close the
                // string. The step of 2 can go past end, hence the min below.
                j += s[j] == '\\' ? 2 : 1;
            }
            j = std::min(j, end);
            if (importPending) {
                out.push_back({i + 1, j, true});
                importPending = false;
            }
            i = j + 1;
        } else if (c == '\\') {
            // Outside a string too, the escaped byte is skipped, so that an escaped quote opens no
            // string.
            i += 2;
        } else if (c == '@' && spellsAt(s, end, i + 1, "import") && !(i + 7 < end && isIdentByte(s[i + 7]))) {
            importPending = true;
            i += 7;
        } else if ((c == 'u' || c == 'U') && spellsAt(s, end, i, "url(") && (i == begin || !isIdentByte(s[i - 1]))) {
            qsizetype j = i + 4;
            while (j < end && isHtmlSpace(s[j])) {
                ++j;
            }
            qsizetype valueBegin = j;
            qsizetype valueEnd = j;
            if (j < end && (s[j] == '"' || s[j] == '\'')) {
                const char quote = s[j];
                // The range leaves the quotes out, and a ")" between them belongs to the address.
                // Without quotes, the first ")" or space ends it.
                valueBegin = ++j;
                while (j < end && s[j] != quote && s[j] != '\n') {
                    j += s[j] == '\\' ? 2 : 1;
                }
                valueEnd = std::min(j, end);
            } else {
                while (j < end && s[j] != ')' && !isHtmlSpace(s[j])) {
                    j += s[j] == '\\' ? 2 : 1;
                }
                valueEnd = std::min(j, end);
            }
            out.push_back({valueBegin, valueEnd, importPending});
            importPending = false;
            // The scan goes on after the closing bracket. When there is none, the rest of the
            // range is given up.
            const qsizetype close = findByte(s, end, valueEnd, ')');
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
        // At most six digits are read, so the code cannot overflow. One space after them belongs
        // to the escape: "\26 x" becomes "&x".
        for (int digit; j < text.size() && digits < 6 && (digit = hexDigit(text[j])) >= 0; ++j, ++digits) {
            code = code * 16 + static_cast<uint>(digit);
        }
        if (digits == 0) {
            // A backslash before a line break vanishes together with it; before another character
            // that is no hex digit, it leaves just that character.
            if (text[j] != QLatin1Char('\n')) {
                out += text[j];
            }
            i = j;
            continue;
        }
        if (j < text.size() && text[j].isSpace()) {
            ++j;
        }
        // Zero and values above the last Unicode code point become the replacement character.
        const char32_t point = code == 0 || code > 0x10FFFF ? char32_t(0xFFFD) : char32_t(code);
        out += QString::fromUcs4(&point, 1);
        // One less, as the loop's own step moves on to j.
        i = j - 1;
    }
    return out;
}

} // namespace

void PageReader::setEncoding(const QByteArray& encoding) {
    m_encoding = encoding;
    m_decoder = decoderFor(encoding);
}

QString PageReader::text(qsizetype begin, qsizetype end) const {
    const QByteArrayView raw(s + begin, end - begin);
    return nulAsReplacement(m_decoder ? m_decoder->decode(raw) : QString::fromUtf8(raw));
}

QString PageReader::value(qsizetype begin, qsizetype end) const {
    return attributeValue(QByteArrayView(s + begin, end - begin), m_decoder.get());
}

// The values stay empty until decodeStyles is called. Each reference is stored with its index in
// out, so entries must not be removed or reordered before then. offsets grows by one for each
// resource added.
void PageReader::addStyle(qsizetype begin, qsizetype end, std::vector<PageResource>& out,
                          std::vector<qsizetype>& offsets) {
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

void PageReader::decodeStyles(std::vector<PageResource>& out) const {
    for (const auto& [index, ref] : m_cssValues) {
        out[index].value = cssUnescaped(text(ref.begin, ref.end));
    }
}

// UTF-16 text is converted and scanned again as UTF-8, so lines and columns are then counted in
// the converted text.
std::vector<PageResource> scanStyleSheet(const QByteArray& bytes) {
    QByteArray utf16;
    if (const QByteArray text = utf16AsUtf8(bytes, &utf16); !text.isEmpty()) {
        return scanStyleSheet(text);
    }
    PageReader reader(bytes);
    reader.setEncoding(bytes.isValidUtf8() ? QByteArray("UTF-8") : QByteArray(FallbackEncoding));
    std::vector<PageResource> resources;
    std::vector<qsizetype> offsets;
    reader.addStyle(0, bytes.size(), resources, offsets);
    reader.decodeStyles(resources);
    PlaceSweep places(bytes, reader.encoding());
    for (std::size_t k = 0; k < resources.size(); ++k) {
        // PlaceSweep keeps the addresses of these fields and writes to them in finish, so
        // resources must not grow or move in between.
        places.want(offsets[k], resources[k].line, resources[k].column);
    }
    places.finish();
    return resources;
}

} // namespace velnor
