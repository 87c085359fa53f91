#pragma once

#include <QColor>

namespace velnor {

// A colour as the form's class library writes it, 0x00BBGGRR. The high byte (0x20 in some of the
// program's values) is no part of the colour.
inline QColor tcolor(quint32 value) {
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

} // namespace velnor
