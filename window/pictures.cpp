#include "window/pictures.h"

#include "window/jpegpicture.h"

#include <QBitmap>
#include <QFile>
#include <QImage>

namespace velnor {

QPixmap Pictures::logo() {
    QFile file(QStringLiteral(":/assets/logo.jpg"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QPixmap();
    }
    return QPixmap::fromImage(JpegPicture::decode(file.readAll()));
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
