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

// A run of a page's text between markup, as UTF-8, with its character references decoded as the
// browser decodes them in text, and the NULs it drops dropped. The common references (numeric
// ones of a character a page may hold, and a few named ones, ended by ";") are decoded here; a run
// with any other is decoded by gumbo.
QByteArray textDecoded(QByteArrayView utf8);

} // namespace velnor
