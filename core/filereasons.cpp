/*
 * Words errno values as short Romanian reasons, and opens or lists paths so that a failure comes
 * back as such a reason. The functions depend on errno being read before another call can change
 * it.
 */
#include "core/filereasons.h"

#include "core/heldfolder.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velnor {

namespace {

struct Reason {
    int errors[2]; // the errno values it stands for; 0 past the last
    const char* student;
    const char* author;
};

const Reason Reasons[] = {
    {{ENOENT, 0}, "nu mai exista", "nu exista"},
    {{EACCES, EPERM}, "nu aveti permisiunea de a-l citi", "acces interzis"},
    {{ENOTDIR, 0}, "nu este un folder", "nu este un folder"},
    {{EISDIR, 0}, "este un folder", "este un folder"},
    {{ENAMETOOLONG, 0}, "numele este prea lung", "nume prea lung"},
    {{ELOOP, 0}, "legaturile simbolice formeaza un cerc", "legaturile simbolice formeaza un cerc"},
    // As HeldFolder tells that a path leads out of the course folder.
    {{EXDEV, 0}, "duce in afara folderului cursului", "duce in afara folderului cursului"},
};

} // namespace

QString reasonText(int error, ReasonReader reader) {
    for (const Reason& reason : Reasons) {
        // 0 also fills the unused slot in errors, so without the first test error 0 would match
        // the ENOENT row.
        if (error != 0 && (reason.errors[0] == error || reason.errors[1] == error)) {
            return QString::fromLatin1(reader == ReasonReader::Student ? reason.student : reason.author);
        }
    }
    return reader == ReasonReader::Student ? QString::fromLocal8Bit(std::strerror(error))
                                           : QStringLiteral("eroarea de sistem %1").arg(error);
}

int openCourseFile(const HeldFolder& course, const QByteArray& path, QString* why) {
    const int fd = course.open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        *why = reasonText(errno);
        return -1;
    }
    // The type is asked of the open descriptor, not of the path again, so a name replaced after
    // the open cannot change the answer.
    struct stat st = {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        *why = QStringLiteral("nu este un fisier obisnuit");
        return -1;
    }
    // The caller now owns the descriptor and must close it.
    return fd;
}

QString unreadableFolderReason(const QByteArray& path) {
    DIR* folder = opendir(path.constData());
    if (folder == nullptr) {
        return reasonText(errno);
    }
    // readdir returns null both at the end and on failure, and sets errno only on failure.
    // Clearing it first lets a null with errno still 0 count as listed.
    errno = 0;
    const bool listed = readdir(folder) != nullptr || errno == 0;
    // Saved before closedir, which may overwrite errno.
    const int error = errno;
    closedir(folder);
    return listed ? QString() : reasonText(error);
}

} // namespace velnor
