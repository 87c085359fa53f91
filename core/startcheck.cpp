#include "core/startcheck.h"

#include "core/filereasons.h"
#include "core/folders.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace velnor {

namespace {

const QString XvfbRun = QStringLiteral("xvfb-run -a -s '-screen 0 1280x800x24' velnor");

} // namespace

QString missingDisplayMessage(const QByteArray& display, const QByteArray& waylandDisplay,
                              const QByteArray& qpaPlatform) {
    if (!display.isEmpty() || !waylandDisplay.isEmpty() || !qpaPlatform.isEmpty()) {
        return QString();
    }
    return QStringLiteral("velnor: nu exista niciun ecran pe care sa se deschida fereastra (DISPLAY si "
                          "WAYLAND_DISPLAY nu sunt setate); fara desktop porniti programul cu Xvfb: ") +
           XvfbRun;
}

bool opensOnX11(const QByteArray& display, const QByteArray& qpaPlatform) {
    // The platform's name comes before any of its options ("xcb:option=value").
    const qsizetype options = qpaPlatform.indexOf(':');
    const QByteArray platform = (options < 0 ? qpaPlatform : qpaPlatform.left(options)).trimmed();
    return !display.isEmpty() && (platform.isEmpty() || platform == "xcb");
}

QString unopenedDisplayMessage(const QByteArray& display) {
    return QStringLiteral("velnor: ecranul %1 (DISPLAY) nu poate fi deschis: serverul X nu raspunde sau nu permite "
                          "conexiunea; fara desktop porniti programul cu Xvfb: ")
               .arg(QString::fromLocal8Bit(display)) +
           XvfbRun;
}

QString unreadStartFolderMessage(const QString& reason) {
    return QStringLiteral("velnor: folderul de start nu poate fi citit (%1); porniti programul din folderul cursului")
        .arg(reason);
}

QString currentDirectory(QString* error) {
    // No fixed limit: the buffer grows until the path fits.
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            *error = reasonText(errno);
            return QString();
        }
        buffer.resize(buffer.size() * 2);
    }
    return pathFromBytes(QByteArray(buffer.data()));
}

} // namespace velnor
