#pragma once

#include <QByteArray>
#include <QImage>

namespace velnor {

// Decodes a JPEG held in memory with libjpeg, called directly.
class JpegPicture final {
public:
    // The picture as RGB888, or a null image when the bytes are not a JPEG that libjpeg can read.
    static QImage decode(const QByteArray& bytes);
};

} // namespace velnor
