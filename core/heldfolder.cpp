#include "core/heldfolder.h"

#include "core/folders.h"
#include "core/openbelow.h"
#include "core/realfolder.h"
#include "core/uniquefd.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velnor {

namespace {

// The path of what a descriptor names now, as the kernel keeps it; empty when it cannot be told.
QByteArray pathOfDescriptor(int fd) {
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    QByteArray target(PATH_MAX + 1, '\0');
    const ssize_t n = ::readlink(link.constData(), target.data(), static_cast<std::size_t>(target.size()));
    if (n <= 0 || n >= target.size() || target[0] != '/') {
        return {};
    }
    target.truncate(n);
    return target;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

HeldFolder::HeldFolder(const QByteArray& path) : m_fd(::open(path.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    if (m_fd >= 0) {
        m_realPath = pathOfDescriptor(m_fd);
    }
}

HeldFolder::~HeldFolder() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool HeldFolder::holds(int fd) const {
    const QByteArray real = pathOfDescriptor(fd);
    if (m_realPath.isEmpty() || !realPathIsInside(real, m_realPath)) {
        return false;
    }
    struct stat opened;
    struct stat reached;
    if (::fstat(fd, &opened) != 0) {
        return false;
    }
    // The real path has no link, "." or "..": each of its names is a step down from the folder.
    const QByteArray below = real.mid(m_realPath == "/" ? 1 : m_realPath.size() + 1);
    const UniqueFd reachedFd(below.isEmpty() ? ::dup(m_fd) : openBelow(m_fd, below.constData(), O_PATH));
    return reachedFd.get() >= 0 && ::fstat(reachedFd.get(), &reached) == 0 && sameFile(opened, reached);
}

int HeldFolder::open(const QByteArray& path, int flags) const {
    UniqueFd fd(::open(path.constData(), flags | O_CLOEXEC));
    if (fd.get() < 0) {
        return -1;
    }
    if (!holds(fd.get())) {
        errno = EXDEV;
        return -1;
    }
    return fd.release();
}

int HeldFolder::openToList() const {
    return ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool HeldFolder::contains(const QByteArray& path) const {
    const UniqueFd fd(::open(path.constData(), O_PATH | O_CLOEXEC));
    if (fd.get() >= 0) {
        return holds(fd.get());
    }
    // Nothing there to open, so nothing to read: where the name would lead decides, and the
    // nearest of its folders that is there must be the held folder's own.
    if (errno != ENOENT && errno != ENOTDIR) {
        return false;
    }
    QByteArray real = realPathOf(path);
    if (!realPathIsInside(real, m_realPath)) {
        return false;
    }
    while (real != "/") {
        const qsizetype slash = real.lastIndexOf('/');
        real.truncate(std::max<qsizetype>(slash, 1));
        const UniqueFd above(::open(real.constData(), O_PATH | O_CLOEXEC));
        if (above.get() >= 0) {
            return holds(above.get());
        }
        if (errno != ENOENT && errno != ENOTDIR) {
            return false;
        }
    }
    return false;
}

bool HeldFolder::contains(const QString& path) const {
    return contains(bytesOfPath(path));
}

} // namespace velnor
