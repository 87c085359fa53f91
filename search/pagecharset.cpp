/*
 * Finds the encoding a page is read in and supplies what turns its bytes into text. A UTF-16 mark
 * settles the matter at once; otherwise pageEncoding feeds tags from the tokenizer to a
 * CharsetSearch until a usable declaration turns up or the search ends. The search keeps only a
 * reference to the page, so the bytes must outlive it, and the tags it sees must carry offsets
 * into those same bytes.
 */
#include "search/pagecharset.h"

#include "search/pagetokenizer.h"

#include <QByteArrayList>
#include <QString>
#include <algorithm>

namespace velnor {

namespace {

// The text of an encoding's label as the browser takes it (the labels that name another
// encoding than their own), or empty when no decoder knows it.
QByteArray encodingOfLabel(QByteArray label) {
    label = label.trimmed().toLower();
    if (label.isEmpty()) {
        return {};
    }
    // To a browser the Latin-1 labels mean windows-1252, which has printable characters such as
    // the euro sign (0x80) where Latin-1 has controls.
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
        // UTF-8 gets one spelling because decoderFor and pageShownText compare with "UTF-8"
        // exactly.
        return label == "utf-8" ? QByteArray("UTF-8") : label;
    }
    return {};
}

// charset=... in a Content-Type.
QByteArray charsetOfContentType(const QByteArray& content) {
    // Lower-casing keeps the length, so the offset holds in content too. In "text/html;
    // charset=utf-8" at is 11, the "=" stands at 18 and the value runs from 19 to 24.
    const qsizetype at = content.toLower().indexOf("charset");
    if (at < 0) {
        return {};
    }
    qsizetype i = at + 7;
    while (i < content.size() && isHtmlSpace(content[i])) {
        ++i;
    }
    if (i >= content.size() || content[i] != '=') {
        return {};
    }
    ++i;
    while (i < content.size() && isHtmlSpace(content[i])) {
        ++i;
    }
    qsizetype end = i;
    if (i < content.size() && (content[i] == '"' || content[i] == '\'')) {
        const char quote = content[i++];
        end = content.indexOf(quote, i);
        // A quote left open gives no charset, so such a meta declares nothing.
        if (end < 0) {
            return {};
        }
    } else {
        while (end < content.size() && !isHtmlSpace(content[end]) && content[end] != ';') {
            ++end;
        }
    }
    return content.mid(i, end - i);
}

} // namespace

// Decoded in slices, a pair of surrogates split between two kept whole.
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
    // Two bytes of UTF-16 become at most three of UTF-8, hence half as much again.
    text.reserve(bytes.size() + bytes.size() / 2);
    QString held;
    // The slice length is even, so no two-byte unit is cut between slices.
    for (qsizetype start = 2; start < bytes.size(); start += 65536) {
        held +=
            decoder.decode(QByteArrayView(bytes.constData() + start, std::min<qsizetype>(65536, bytes.size() - start)));
        // Each half of a pair converted alone would become a replacement character, so a trailing
        // high surrogate waits for the next slice. The last slice holds nothing back, as no later
        // one would write it out.
        const bool split = !held.isEmpty() && held.back().isHighSurrogate() && start + 65536 < bytes.size();
        text += QStringView(held).chopped(split ? 1 : 0).toUtf8();
        held = split ? held.right(1) : QString();
    }
    text += QString(decoder.decode(QByteArrayView())).toUtf8();
    return text;
}

std::unique_ptr<QStringDecoder> decoderFor(const QByteArray& encoding) {
    if (encoding.isEmpty() || encoding == "UTF-8") {
        return nullptr;
    }
    return std::make_unique<QStringDecoder>(encoding.constData(), QStringDecoder::Flag::Stateless);
}

void CharsetSearch::see(const PageTag& tag) {
    // Uses m_inHead as the earlier tags left it, before this tag can change it. After a body tag
    // at byte 900, a meta at 1000 is still read, but one at 1024 is not. Once false, m_sought
    // stays false.
    m_sought = m_sought && (m_inHead || tag.begin < 1024);
    const QByteArray& name = tag.name;
    if (!tag.isEnd && name == "meta") {
        readCharset(tag);
    }
    if (m_sought) {
        static const QByteArrayList headTags = {"script", "noscript", "style", "link",
                                                "meta",   "object",   "title", "base"};
        m_inHead = m_inHead && (headTags.contains(name) || (!tag.isEnd && (name == "html" || name == "head")));
    }
}

// A meta's charset: the first one that names an encoding the browser knows wins. One that the
// search no longer sees is only kept for its place.
void CharsetSearch::readCharset(const PageTag& meta) {
    auto valueOf = [&](const PageAttribute& a) { return m_bytes.mid(a.begin, a.end - a.begin); };
    QByteArray charset;
    bool declares = false;
    // A charset attribute counts as a declaration even when empty, and http-equiv is then not
    // looked at.
    if (const PageAttribute* a = meta.attribute("charset")) {
        declares = true;
        charset = valueOf(*a);
    } else if (const PageAttribute* equiv = meta.attribute("http-equiv");
               equiv && valueOf(*equiv).toLower() == "content-type") {
        if (const PageAttribute* content = meta.attribute("content")) {
            charset = charsetOfContentType(valueOf(*content));
            declares = !charset.isEmpty();
        }
    }
    if (declares && m_sought) {
        m_declares = true;
        m_declared = encodingOfLabel(charset);
        // An unknown label leaves m_declared empty and the search open, so a later meta can still
        // name the encoding, while m_declares stays set.
        m_sought = m_declared.isEmpty();
    } else if (declares && !m_declares && m_lateAt < 0) {
        m_lateAt = meta.begin;
    }
}

bool CharsetSearch::declares() const {
    return m_declares || m_bytes.startsWith(Utf8ByteOrderMark);
}

QByteArray CharsetSearch::encoding() const {
    if (m_bytes.startsWith(Utf8ByteOrderMark)) {
        return "UTF-8";
    }
    // The whole page is checked for UTF-8 only when no known charset was declared; a page of plain
    // ASCII passes as UTF-8.
    return !m_declared.isEmpty()   ? m_declared
           : m_bytes.isValidUtf8() ? QByteArray("UTF-8")
                                   : QByteArray(FallbackEncoding);
}

QByteArray pageEncoding(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE")) {
        return "UTF-16LE";
    }
    if (bytes.startsWith("\xFE\xFF")) {
        return "UTF-16BE";
    }
    CharsetSearch charset(bytes);
    PageTokenizer tokens(bytes);
    // sought() is asked after each token, so the rest of a long page is not tokenized once the
    // answer is known.
    for (auto token = tokens.next(); token != PageTokenizer::Token::End && charset.sought(); token = tokens.next()) {
        if (token == PageTokenizer::Token::Tag) {
            charset.see(tokens.tag());
        }
    }
    return charset.encoding();
}

} // namespace velnor
