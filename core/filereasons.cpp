#include "core/filereasons.h"

#include "core/heldfolder.h"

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
    case EXDEV: // as HeldFolder tells it
        return QStringLiteral("duce in afara folderului cursului");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

int openCourseFile(const HeldFolder& course, const QByteArray& path, QString* why) {
    const int fd = course.open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        *why = reasonText(errno);
        return -1;
    }
    struct stat st = {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *why = QStringLiteral("nu este un fisier obisnuit");
        return -1;
    }
    return fd;
}

QString unreadableFolderReason(const QByteArray& path) {
    DIR* folder = opendir(path.constData());
    if (folder == nullptr) {
        return reasonText(errno);
    }
    errno = 0;
    const bool listed = readdir(folder) != nullptr || errno == 0;
    const int error = errno;
    closedir(folder);
    return listed ? QString() : reasonText(error);
}

} // namespace velnor
