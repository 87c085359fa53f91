#include "search/pagetokenizer.h"

#include <cstring>

namespace velnor {

bool spellsAt(const char* s, qsizetype n, qsizetype at, const char* word) {
    const auto length = static_cast<qsizetype>(std::strlen(word));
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

qsizetype findByte(const char* s, qsizetype n, qsizetype from, char c) {
    if (from >= n) {
        return -1;
    }
    const void* hit = std::memchr(s + from, c, static_cast<std::size_t>(n - from));
    return hit ? static_cast<const char*>(hit) - s : -1;
}

const PageAttribute* PageTag::attribute(const char* wanted) const {
    for (const PageAttribute& a : attributes) {
        if (a.name == wanted) {
            return &a;
        }
    }
    return nullptr;
}

namespace {

QByteArray lowered(const char* s, qsizetype from, qsizetype to) {
    QByteArray name(to - from, Qt::Uninitialized);
    for (qsizetype k = from; k < to; ++k) {
        name[k - from] = asciiLower(s[k]);
    }
    return name;
}

// Reads the tag at s[at] ("<" then a letter, or "</"), as the browser's tokenizer does; false
// when the page ends inside it, which drops it.
bool readTag(const char* s, qsizetype n, qsizetype at, bool isEnd, PageTag& tag) {
    tag.name.clear();
    tag.attributes.clear();
    tag.begin = at;
    tag.end = at;
    tag.isEnd = isEnd;
    tag.selfClosing = false;
    qsizetype j = at + (isEnd ? 2 : 1);
    const qsizetype nameStart = j;
    while (j < n && !isHtmlSpace(s[j]) && s[j] != '/' && s[j] != '>') {
        ++j;
    }
    tag.name = lowered(s, nameStart, j);
    while (true) {
        while (j < n && isHtmlSpace(s[j])) {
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
        while (j < n && !isHtmlSpace(s[j]) && s[j] != '/' && s[j] != '>' && s[j] != '=') {
            ++j;
        }
        PageAttribute attribute;
        attribute.name = lowered(s, nameBegin, j);
        while (j < n && isHtmlSpace(s[j])) {
            ++j;
        }
        attribute.begin = attribute.end = j;
        if (j < n && s[j] == '=') {
            ++j;
            while (j < n && isHtmlSpace(s[j])) {
                ++j;
            }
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
                while (j < n && !isHtmlSpace(s[j]) && s[j] != '>') {
                    ++j;
                }
                attribute.end = j;
            }
        }
        if (!tag.attribute(attribute.name.constData())) {
            tag.attributes.push_back(std::move(attribute));
        }
    }
}

// Where the raw text of an element ends: at "</name" followed by a space, "/" or ">".
qsizetype rawTextEnd(const char* s, qsizetype n, qsizetype from, const QByteArray& name) {
    for (qsizetype i = findByte(s, n, from, '<'); i >= 0; i = findByte(s, n, i + 1, '<')) {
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
    enum { Plain, Escaped, DoubleEscaped } state = Plain;
    auto endsName = [&](qsizetype at) { return at >= n || isHtmlSpace(s[at]) || s[at] == '/' || s[at] == '>'; };
    for (qsizetype i = from; i < n; ++i) {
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

bool isSvgOrMath(const QByteArray& name) {
    return name == "svg" || name == "math";
}

// The elements whose content the browser reads as raw text, up to their own end tag.
bool isRawTextElement(const QByteArray& name) {
    static const char* const names[] = {"style",    "xmp",      "iframe", "noembed",
                                        "noframes", "noscript", "title",  "textarea"};
    for (const char* raw : names) {
        if (name == raw) {
            return true;
        }
    }
    return false;
}

} // namespace

PageTokenizer::PageTokenizer(const QByteArray& bytes) : m_bytes(bytes), s(bytes.constData()), n(bytes.size()) {}

PageTokenizer::Token PageTokenizer::next() {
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
    if (!readTag(s, n, at, after == '/', m_tag)) {
        m_at = m_textStart = n;
        return Token::End;
    }
    m_at = m_textStart = m_tag.end;
    countDepths();
    if (!m_tag.isEnd && m_foreignDepth == 0) {
        seekRawTextEnd();
    }
    return Token::Tag;
}

void PageTokenizer::countDepths() {
    const QByteArray& name = m_tag.name;
    if (m_tag.isEnd) {
        if (name == "template" && m_templateDepth > 0) {
            --m_templateDepth;
        } else if (isSvgOrMath(name) && m_foreignDepth > 0) {
            --m_foreignDepth;
        }
    } else if (name == "template") {
        ++m_templateDepth;
    } else if (isSvgOrMath(name) && !m_tag.selfClosing) {
        ++m_foreignDepth;
    }
}

void PageTokenizer::seekRawTextEnd() {
    const QByteArray& name = m_tag.name;
    if (name == "script") {
        m_rawEnd = scriptEnd(s, n, m_at);
    } else if (isRawTextElement(name)) {
        m_rawEnd = rawTextEnd(s, n, m_at, name);
    } else if (name == "plaintext") {
        m_rawEnd = n;
    }
}

} // namespace velnor
