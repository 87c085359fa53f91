#pragma once

#include "search/searchsink.h"

#include <QByteArray>

namespace velnor {

// The course program's search, step by step, to measure the engine against: one thread,
// each candidate read through a 500-byte buffer with fgets and tested with strstr, only
// folders that carry the folder attribute alone entered (on POSIX: a real folder that is
// neither hidden nor read-only). Paths replace its current-directory changes; the
// results are the same. FIFOs, sockets and devices, which a Windows folder never lists,
// are passed over rather than opened.
void literalSearch(const QByteArray& root, const QByteArray& word, SearchSink& sink);

} // namespace velnor
