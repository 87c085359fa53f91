#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace velnor {

// The bytes to compile for the text the viewer shows, edited or not: its lines (the document's
// plain text, "\n" between blocks) with the blocks that continue a line the viewer broke for its
// length joined to it again (continuations: their block numbers, ascending), the control pictures
// the viewer shows for control characters turned back into those characters, in the file's own
// encoding (windows-1250 for a file that was not UTF-8, as the viewer decoded it), so that every
// line number the compiler reports is the margin's.
QByteArray sourceBytes(const QString& plainText, const QList<int>& continuations, bool windows1250);

} // namespace velnor
