#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstddef>

namespace velnor {

// Where the word stands in a hit, as its row in the list and its tooltip show it: all of it taken
// from the bytes the search read up to the first match, decoded as the viewer decodes text
// (decodeText), each line one line (tabs as spaces, control characters as visible symbols).
struct HitPlace {
    QString title; // a page's title, white space as single spaces; empty for none
    // The line that holds the first match, a bounded stretch of it around the match, leading white
    // space dropped; "..." stands where it was cut.
    QString line;
    qsizetype matchAt = 0; // the match within line, in UTF-16 units
    qsizetype matchLength = 0;
    QStringList before; // up to kAroundLines lines above the match's line, in file order
    QStringList after;  // and below it

    static constexpr int kAroundLines = 2;
};

// The place of the match data[at, at + length) among the bytes read around it, data: the lines
// that data holds only in part are shown in part.
HitPlace hitPlaceIn(QByteArrayView data, std::size_t at, std::size_t length);

// A page's title from its first bytes: the text of its first <title> element, character references
// decoded and white space as single spaces; empty when head holds no whole title element.
QString pageTitle(QByteArrayView head);

} // namespace velnor
