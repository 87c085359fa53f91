#pragma once

#include <QString>

namespace velnor {

// The texts of the list of hits and the rules that read them back.

// The list's only item when no file holds the word.
QString noDocumentsLine(const QString& word);

// An item that holds "...Nu" anywhere is taken for the no-documents line and opens nothing.
bool isNoDocumentsLine(const QString& item);

// An item that holds ".htm" anywhere opens in the browser; any other in the viewer.
bool opensInBrowser(const QString& item);

} // namespace velnor
