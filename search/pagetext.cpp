#include "search/pagetext.h"

#include "search/charreferences.h"
#include "search/pagecharset.h"
#include "search/pagetokenizer.h"

#include <QString>
#include <algorithm>
#include <memory>

namespace velnor {

namespace {

// The elements whose start or end tag parts the words on its two sides: those that begin a line or
// are boxes of their own.
bool partsWords(const QByteArray& name) {
    static const char* const names[] = {
        "address",    "article", "aside",   "audio",  "blockquote", "br",     "button",   "canvas", "caption",
        "center",     "dd",      "details", "dialog", "div",        "dl",     "dt",       "embed",  "fieldset",
        "figcaption", "figure",  "footer",  "form",   "h1",         "h2",     "h3",       "h4",     "h5",
        "h6",         "header",  "hr",      "iframe", "img",        "input",  "legend",   "li",     "main",
        "math",       "menu",    "nav",     "object", "ol",         "option", "p",        "pre",    "section",
        "select",     "summary", "svg",     "table",  "tbody",      "td",     "textarea", "tfoot",  "th",
        "thead",      "tr",      "ul",      "video"};
    for (const char* parting : names) {
        if (name == parting) {
            return true;
        }
    }
    return false;
}

// Text appended with its white space runs as one space, none at the start or end.
class CollapsedText {
public:
    void space() { m_space = !m_text.isEmpty(); }

    void append(QByteArrayView utf8) {
        const char* s = utf8.data();
        const qsizetype n = utf8.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char c = s[i];
            if (isHtmlSpace(c)) {
                space();
            } else if (c == '\xC2' && i + 1 < n && s[i + 1] == '\xA0') {
                space();
                ++i;
            } else {
                if (m_space) {
                    m_text += ' ';
                    m_space = false;
                }
                m_text += c;
            }
        }
    }

    QByteArray take() { return std::move(m_text); }

private:
    QByteArray m_text;
    bool m_space = false;
};

} // namespace

QByteArray pageShownText(const QByteArray& pageBytes) {
    QByteArray utf16;
    const QByteArray transcoded = utf16AsUtf8(pageBytes, &utf16);
    const QByteArray& bytes = transcoded.isEmpty() ? pageBytes : transcoded;
    const QByteArray encoding = transcoded.isEmpty() ? pageEncoding(bytes) : QByteArray("UTF-8");
    const std::unique_ptr<QStringDecoder> decoder = decoderFor(encoding);
    // Valid UTF-8 is its own text; anything else is decoded run by run (what is not UTF-8 in a
    // page read as UTF-8 as U+FFFD).
    const bool asIs = !decoder && bytes.isValidUtf8();
    const qsizetype start = encoding == "UTF-8" && bytes.startsWith(Utf8ByteOrderMark) ? 3 : 0;
    QByteArray decoded; // a run's text, where it is not the page's own bytes
    auto utf8Of = [&](qsizetype begin, qsizetype end) -> QByteArrayView {
        begin = std::max(begin, start);
        const QByteArrayView raw(bytes.constData() + begin, std::max<qsizetype>(0, end - begin));
        if (asIs) {
            return raw;
        }
        decoded = (decoder ? decoder->decode(raw) : QString::fromUtf8(raw)).toUtf8();
        return decoded;
    };

    CollapsedText text;
    PageTokenizer tokens(bytes);
    using Token = PageTokenizer::Token;
    for (Token token = tokens.next(); token != Token::End; token = tokens.next()) {
        if (token == Token::Tag) {
            if (partsWords(tokens.tag().name)) {
                text.space();
            }
            continue;
        }
        if (tokens.inTemplate()) {
            continue;
        }
        const QByteArray& element = tokens.tag().name;
        if (token == Token::Text || (token == Token::RawText && element == "textarea")) {
            text.append(textDecoded(utf8Of(tokens.begin(), tokens.end())));
        } else if (token == Token::CData || (token == Token::RawText && (element == "xmp" || element == "plaintext"))) {
            // Shown as it is written, references and all.
            text.append(nulAsReplacement(QString::fromUtf8(utf8Of(tokens.begin(), tokens.end()))).toUtf8());
        }
    }
    return text.take();
}

} // namespace velnor
