#include "window/pictures.h"

#include <QBitmap>
#include <QImage>

namespace velnor {

QPixmap Pictures::logo() {
    // Qt's JPEG reader (libqjpeg, part of Debian's libqt6gui6) decodes it with libjpeg-turbo.
    return QPixmap(QStringLiteral(":/assets/logo.jpg"), "JPEG");
}

QPixmap Pictures::exitGlyph() {
    const QImage image(QStringLiteral(":/assets/exitarrow.bmp"));
    if (image.isNull()) {
        return QPixmap();
    }
    QPixmap glyph = QPixmap::fromImage(image);
    const QRgb background = image.pixel(0, image.height() - 1);
    glyph.setMask(QBitmap::fromImage(image.createMaskFromColor(background, Qt::MaskInColor)));
    return glyph;
}

} // namespace velnor
