#pragma once

#include <QByteArray>
#include <vector>

namespace velnor {

// An attribute of a tag: its name in small letters and where its value's bytes are in the page.
struct PageAttribute {
    QByteArray name;
    qsizetype begin = 0; // the value's first byte, past its quote
    qsizetype end = 0;
    bool hasValue = false;
};

// A start or end tag as the browser's tokenizer reads it.
struct PageTag {
    QByteArray name;     // in small letters
    qsizetype begin = 0; // its "<"
    qsizetype end = 0;   // past its ">"
    bool isEnd = false;
    bool selfClosing = false;
    std::vector<PageAttribute> attributes; // a repeated one is dropped: the first counts

    // The attribute of that name (small letters); null when the tag has none.
    const PageAttribute* attribute(const char* wanted) const;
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

    explicit PageTokenizer(const QByteArray& bytes);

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
qsizetype findByte(const char* s, qsizetype n, qsizetype from, char c);

} // namespace velnor
