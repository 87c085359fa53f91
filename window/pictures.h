#pragma once

#include <QPixmap>

namespace velnor {

// The window's two pictures, from the program's resources.
class Pictures final {
public:
    // The logo of the search panel, 130 x 45; a null pixmap when the resource is missing.
    static QPixmap logo();

    // The exit button's arrow, its background (the colour of the bottom-left pixel) transparent.
    static QPixmap exitGlyph();
};

} // namespace velnor
