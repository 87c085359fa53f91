#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace velnor {

// The URL of a course file, as the program builds one.
QUrl urlOfFile(const QByteArray& path);

// The scheme of a link's text, in small letters; empty for a relative link.
QString schemeOf(const QString& value);

// A link's text as the browser takes it: surrounding spaces and any tab or line break dropped,
// and for a relative link or a file or Internet address, "\\" read as "/" in its path. The
// browser writes a query in the page's own encoding (encoding: as PageScan names it; UTF-8 for a
// UTF-16 page), escaped.
QUrl linkUrl(QString value, const QByteArray& encoding);

// A text cut to at most 100 characters for a finding.
QString shortened(const QString& text);

} // namespace velnor
