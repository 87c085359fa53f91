#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace velnor {

// A NUL in a page's text, as the browser's tokenizer reads it in attributes and raw text: U+FFFD.
QString nulAsReplacement(QString text);

// An attribute value's text, read in the page's encoding (UTF-8 without a decoder), character
// references decoded as the browser's parser decodes them (Debian's gumbo, with the whole table
// of named references).
QString attributeValue(QByteArrayView raw, QStringDecoder* decoder);

// A run of a page's text between markup, as UTF-8, appended to out with its character references
// decoded as the
// browser decodes them in text, and the NULs it drops dropped. Numeric references, and the common
// named ones ended by ";", are decoded here as the HTML standard says; a run with any other named
// one is decoded by gumbo.
void appendTextDecoded(QByteArrayView utf8, QByteArray& out);

} // namespace velnor
