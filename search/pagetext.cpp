#include "search/pagetext.h"

#include "search/charreferences.h"
#include "search/pagecharset.h"
#include "search/pagetokenizer.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace velnor {

namespace {

// The elements whose start or end tag parts the words on its two sides: those that begin a line or
// are boxes of their own.
bool partsWords(const PageTag& tag) {
    static const ElementNames names = {
        "address",    "article", "aside",   "audio",  "blockquote", "br",     "button",   "canvas", "caption",
        "center",     "dd",      "details", "dialog", "div",        "dl",     "dt",       "embed",  "fieldset",
        "figcaption", "figure",  "footer",  "form",   "h1",         "h2",     "h3",       "h4",     "h5",
        "h6",         "header",  "hr",      "iframe", "img",        "input",  "legend",   "li",     "main",
        "math",       "menu",    "nav",     "object", "ol",         "option", "p",        "pre",    "section",
        "select",     "summary", "svg",     "table",  "tbody",      "td",     "textarea", "tfoot",  "th",
        "thead",      "tr",      "ul",      "video"};
    return names.contains(tag.key);
}

// How a byte of text is read: white space or the first byte of a no-break space (U+00A0 is C2 A0)
// stop a word; a reference's "&" and a NUL stop the bytes that go as they are.
enum : unsigned char { StopsWord = 1, StartsDecoding = 2 };
unsigned char textClassOf(char c) {
    static const auto table = [] {
        std::array<unsigned char, 256> classes{};
        for (const unsigned char b : {' ', '\t', '\n', '\r', '\f', '\xC2'}) {
            classes[b] = StopsWord;
        }
        classes['&'] = classes[0] = StartsDecoding;
        return classes;
    }();
    return table[static_cast<unsigned char>(c)];
}

// Text appended with its white space runs as one space, none at the start or end.
class CollapsedText {
public:
    // Room for expected bytes made at once; the text grows past it where it must.
    explicit CollapsedText(qsizetype expected) : m_text(std::max<qsizetype>(expected, 64), Qt::Uninitialized) {}

    void space() { m_space = m_size > 0; }

    // Appends utf8 (valid UTF-8), or with untilDecoding its bytes before the first "&" or NUL;
    // returns where it stopped.
    qsizetype append(QByteArrayView utf8, bool untilDecoding = false) {
        const char* s = utf8.data();
        const qsizetype n = utf8.size();
        const unsigned char stops = untilDecoding ? StopsWord | StartsDecoding : StopsWord;
        for (qsizetype i = 0; i < n;) {
            // The run up to the next white space, or a no-break space's first byte, goes whole.
            qsizetype j = i;
            while (j < n && (textClassOf(s[j]) & stops) == 0) {
                ++j;
            }
            if (j > i) {
                word(s + i, j - i);
            }
            if (j >= n) {
                break;
            }
            if (textClassOf(s[j]) & stops & StartsDecoding) {
                return j;
            }
            if (isHtmlSpace(s[j]) || (j + 1 < n && s[j + 1] == '\xA0')) {
                space();
                i = j + (isHtmlSpace(s[j]) ? 1 : 2);
            } else {
                word(s + j, 1);
                i = j + 1;
            }
        }
        return n;
    }

    QByteArray take() {
        m_text.truncate(m_size);
        return std::move(m_text);
    }

private:
    // Written straight into the room made, which QByteArray::append would check and grow byte run
    // by byte run.
    void word(const char* s, qsizetype length) {
        if (m_size + length + 1 > m_text.size()) {
            m_text.resize(std::max(2 * m_text.size(), m_size + length + 1));
        }
        char* out = m_text.data() + m_size;
        if (m_space) {
            *out++ = ' ';
            ++m_size;
            m_space = false;
        }
        std::memcpy(out, s, static_cast<std::size_t>(length));
        m_size += length;
    }

    QByteArray m_text; // its first m_size bytes
    qsizetype m_size = 0;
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

    CollapsedText text(bytes.size());
    QByteArray references; // a run with its references decoded
    PageTokenizer tokens(bytes, PageTokenizer::Attributes::Skipped);
    using Token = PageTokenizer::Token;
    for (Token token = tokens.next(); token != Token::End; token = tokens.next()) {
        if (token == Token::Tag) {
            if (partsWords(tokens.tag())) {
                text.space();
            }
            continue;
        }
        if (tokens.inTemplate()) {
            continue;
        }
        const QByteArray& element = tokens.tag().name;
        if (token == Token::Text || (token == Token::RawText && element == "textarea")) {
            // The run's bytes go as they are up to its first reference or NUL (a run is valid UTF-8,
            // so no no-break space is cut there); the rest decoded.
            const QByteArrayView run = utf8Of(tokens.begin(), tokens.end());
            if (const qsizetype plain = text.append(run, true); plain < run.size()) {
                references.resize(0); // keeps its memory for the next run
                appendTextDecoded(run.sliced(plain), references);
                text.append(references);
            }
        } else if (token == Token::CData || (token == Token::RawText && (element == "xmp" || element == "plaintext"))) {
            // Shown as it is written, references and all.
            text.append(nulAsReplacement(QString::fromUtf8(utf8Of(tokens.begin(), tokens.end()))).toUtf8());
        }
    }
    return text.take();
}

} // namespace velnor
