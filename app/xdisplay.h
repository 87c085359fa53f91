#pragma once

#include <QByteArray>

namespace velnor {

// Whether a connection to the X display of this name (DISPLAY's form, ":0") can be opened now.
bool xDisplayOpens(const QByteArray& display);

} // namespace velnor
