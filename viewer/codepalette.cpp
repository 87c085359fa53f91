#include "viewer/codepalette.h"

namespace velnor {

QColor codeColour(CodeKind kind) {
    switch (kind) {
    case CodeKind::Plain:
        return QColor(0x00, 0x00, 0x00);
    case CodeKind::Keyword:
        return QColor(0x1a, 0x3a, 0x9c); // dark blue
    case CodeKind::Type:
        return QColor(0x00, 0x4a, 0x50); // dark teal
    case CodeKind::Preprocessor:
        return QColor(0x62, 0x37, 0x06); // dark brown
    case CodeKind::Comment:
        return QColor(0x1d, 0x4a, 0x10); // dark green
    case CodeKind::String:
        return QColor(0x85, 0x0e, 0x0e); // dark red
    case CodeKind::Character:
        return QColor(0x7a, 0x0e, 0x6c); // dark magenta
    case CodeKind::Number:
        return QColor(0x5a, 0x1d, 0x9c); // dark violet
    }
    return QColor(0x00, 0x00, 0x00);
}

} // namespace velnor
