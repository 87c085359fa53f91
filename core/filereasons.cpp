/*
 * Tests whether a file or folder is readable by opening it, and returns the obstacle in words,
 * empty when there is none. Both checks close what they opened, so an answer holds only for the
 * moment of the call.
 */
#include "core/filereasons.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velnor {

QString reasonText(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("nu mai exista");
    case EACCES:
    case EPERM:
        return QStringLiteral("nu aveti permisiunea de a-l citi");
    case ENOTDIR:
        return QStringLiteral("nu este un folder");
    case EISDIR:
        return QStringLiteral("este un folder");
    case ENAMETOOLONG:
        return QStringLiteral("numele este prea lung");
    case ELOOP:
        return QStringLiteral("legaturile simbolice formeaza un cerc");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString unreadableFileReason(const QByteArray& path) {
    // Without blocking: a FIFO put in a file's place would wait for a writer.
    const int fd = open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return reasonText(errno);
    }
    struct stat st = {};
    // A folder opens read-only without error, so it is turned down here. Asking the descriptor,
    // not the path, describes the very file that was opened.
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    return regular ? QString() : QStringLiteral("nu este un fisier obisnuit");
}

QString unreadableFolderReason(const QByteArray& path) {
    DIR* folder = opendir(path.constData());
    if (folder == nullptr) {
        return reasonText(errno);
    }
    // readdir returns null both at the end and on failure, and only errno tells them apart.
    errno = 0;
    const bool listed = readdir(folder) != nullptr || errno == 0;
    // Saved first, since closedir may change errno.
    const int error = errno;
    closedir(folder);
    return listed ? QString() : reasonText(error);
}

} // namespace velnor
