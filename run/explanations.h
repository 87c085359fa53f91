#pragma once

#include "run/diagnostics.h"

#include <QString>

namespace velnor {

// A short Romanian explanation of a compiler's message that beginners meet often: what it means
// and what was usually done wrong; empty for any other message. Keyed on the warning's option
// where it has one, else on GCC's own words (run with LC_ALL=C.UTF-8, so its quotes are ‘ ’).
QString explanationOf(const Diagnostic& diagnostic);

// The same for a line of the linker's plain text ("undefined reference to ...").
QString explanationOfLinkerLine(const QString& line);

} // namespace velnor
