#pragma once

#include "check/pagescan.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <memory>
#include <utility>
#include <vector>

namespace velnor {

// A url() or an @import's address in a style sheet: its bytes.
struct CssReference {
    qsizetype begin;
    qsizetype end;
    bool import;
};

// Reads one page's or style sheet's values: decoded in its encoding once that is known, the
// addresses its style sheets load found as they come and read at the end.
class PageReader {
public:
    explicit PageReader(const QByteArray& bytes) : s(bytes.constData()) {}

    void setEncoding(const QByteArray& encoding);
    const QByteArray& encoding() const { return m_encoding; }

    // Text of the page's bytes [begin, end), a NUL read as U+FFFD.
    QString text(qsizetype begin, qsizetype end) const;
    // An attribute's value, character references decoded.
    QString value(qsizetype begin, qsizetype end) const;

    // The url() and @import addresses of the style sheet text [begin, end), added to out as
    // resources whose values decodeStyles() reads, and their first bytes to offsets.
    void addStyle(qsizetype begin, qsizetype end, std::vector<PageResource>& out, std::vector<qsizetype>& offsets);
    // The addresses found by addStyle, read once the encoding is known.
    void decodeStyles(std::vector<PageResource>& out) const;

private:
    const char* s;
    QByteArray m_encoding = "UTF-8";
    std::unique_ptr<QStringDecoder> m_decoder;
    std::vector<std::pair<std::size_t, CssReference>> m_cssValues;
};

} // namespace velnor
