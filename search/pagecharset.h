#pragma once

#include <QByteArray>
#include <QStringDecoder>
#include <memory>

namespace velnor {

class PageTag;

// The encoding that a page without a declared charset is read in, by the checker, the viewer
// and the browser alike: the code page of the Romanian systems courses are written on.
inline constexpr char FallbackEncoding[] = "windows-1250";

inline constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

// The text of a page or style sheet that begins with a UTF-16 byte order mark, as UTF-8 behind
// UTF-8's mark, and the encoding named in *encoding; empty for any other text. The browser reads
// such a text by its mark whatever it declares.
QByteArray utf16AsUtf8(const QByteArray& bytes, QByteArray* encoding);

// A decoder for an encoding that holds no state between texts; null for UTF-8 (or none), which
// QString::fromUtf8 reads.
std::unique_ptr<QStringDecoder> decoderFor(const QByteArray& encoding);

// The browser's search for a page's charset, fed the page's tags in order (a page without a UTF-16
// byte order mark): the first meta charset, or http-equiv Content-Type with charset=, of an
// encoding it knows, in the head or the first 1,024 bytes (a tag that a head cannot hold, once past
// them, ends the search); one it does not know is passed over, though it still declares.
class CharsetSearch {
public:
    explicit CharsetSearch(const QByteArray& bytes) : m_bytes(bytes) {}

    void see(const PageTag& tag);

    // Whether a later tag can still declare the page's charset.
    bool sought() const { return m_sought; }

    // What the page is read in: a UTF-8 byte order mark's, else the declared charset, else UTF-8
    // when the page is valid UTF-8, else windows-1250.
    QByteArray encoding() const;
    // A byte order mark, or a declaration where the browser seeks it.
    bool declares() const;
    // Where the first meta charset is that the search no longer saw, in a page that declares
    // none; -1 when there is none.
    qsizetype lateCharsetAt() const { return declares() ? -1 : m_lateAt; }

private:
    void readCharset(const PageTag& meta);

    const QByteArray& m_bytes;
    QByteArray m_declared;
    bool m_declares = false;
    bool m_sought = true;
    bool m_inHead = true;
    qsizetype m_lateAt = -1;
};

// The encoding the browser reads a page in (its UTF-16 byte order mark's, or CharsetSearch's),
// stopping at the first tag past the search.
QByteArray pageEncoding(const QByteArray& bytes);

} // namespace velnor
