#pragma once

#include <QColor>

namespace velnor {

// The colours of the browser's own find highlighting, so that a file, the program's message and a
// page look alike: every occurrence, and the current one.
inline const QColor OtherMatchColour(255, 255, 0);
inline const QColor ActiveMatchColour(255, 150, 50);

} // namespace velnor
