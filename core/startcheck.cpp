#include "core/startcheck.h"

#include "core/folders.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace velnor {

QString missingDisplayMessage(const QByteArray& display, const QByteArray& waylandDisplay,
                              const QByteArray& qpaPlatform) {
    if (!display.isEmpty() || !waylandDisplay.isEmpty() || !qpaPlatform.isEmpty()) {
        return QString();
    }
    return QStringLiteral("velnor: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                          "to run it without a desktop use Xvfb: xvfb-run -a -s '-screen 0 1280x800x24' velnor");
}

QString currentDirectory(QString* error) {
    // No fixed limit: the buffer grows until the path fits.
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return QString();
        }
        buffer.resize(buffer.size() * 2);
    }
    return pathFromBytes(QByteArray(buffer.data()));
}

} // namespace velnor
