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

QColor darkCodeColour(CodeKind kind) {
    switch (kind) {
    case CodeKind::Plain:
        return QColor(0xdc, 0xdf, 0xe4);
    case CodeKind::Keyword:
        return QColor(0x8c, 0xb4, 0xff); // light blue
    case CodeKind::Type:
        return QColor(0x4e, 0xc9, 0xb0); // teal
    case CodeKind::Preprocessor:
        return QColor(0xd7, 0xa3, 0x5f); // light brown
    case CodeKind::Comment:
        return QColor(0x8f, 0xc9, 0x7a); // light green
    case CodeKind::String:
        return QColor(0xf2, 0x8b, 0x82); // light red
    case CodeKind::Character:
        return QColor(0xe2, 0x9b, 0xe0); // light magenta
    case CodeKind::Number:
        return QColor(0xc2, 0xa6, 0xff); // light violet
    }
    return QColor(0xdc, 0xdf, 0xe4);
}

} // namespace velnor
