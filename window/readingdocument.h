#pragma once

#include <QVariant>

class QTextDocument;

namespace velnor {

// Lays a page's reading text (ReadingText's blocks) out as a rich text that a screen reader reads
// line by line. Qt's accessible text says nothing of a block's heading level nor of a link, so
// what the structure is goes into the text itself: "Titlu nivel 2: ", "Rand 1, coloana 2: ", a
// list's bullet or number, "Cod:" and "Sfarsit de cod" around a code block's lines; headings are
// also headings of the document (their level and size), links are anchors with their target.
class ReadingDocument final {
public:
    // Replaces what document holds with the blocks.
    static void fill(QTextDocument* document, const QVariantList& blocks);
};

} // namespace velnor
