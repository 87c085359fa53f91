#pragma once

#include <QString>

namespace velnor {

// A mark no page can know or guess: prefix followed by 128 random bits from the system's source,
// in base 36. The program's own scripts and questions carry it, to be told from a page's.
QString secretMark(const QString& prefix);

} // namespace velnor
