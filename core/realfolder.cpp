#include "core/realfolder.h"

#include "core/folders.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace velnor {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

QByteArray resolve(QByteArray path, int& linksLeft) {
    while (path.size() > 1 && path.endsWith('/')) {
        path.chop(1);
    }
    if (path.isEmpty()) {
        return {};
    }
    if (char* real = ::realpath(path.constData(), nullptr)) {
        QByteArray out(real);
        std::free(real);
        return out;
    }
    // Only a name that is not there can be resolved further; anything else cannot be told.
    if (errno != ENOENT && errno != ENOTDIR) {
        return {};
    }
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray parent = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    struct stat st;
    if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // A link that leads nowhere: where it would lead decides, not where it stands.
        if (--linksLeft < 0) {
            return {};
        }
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), static_cast<std::size_t>(target.size()));
        if (n <= 0 || n >= target.size()) {
            return {};
        }
        target.truncate(n);
        return resolve(target.startsWith('/') ? target : parent + '/' + target, linksLeft);
    }
    const QByteArray name = path.mid(slash + 1);
    // Below a missing name "." and ".." name nothing the system could follow.
    if (name == "." || name == "..") {
        return {};
    }
    const QByteArray above = resolve(parent, linksLeft);
    if (above.isEmpty()) {
        return {};
    }
    return above == "/" ? above + name : above + '/' + name;
}

} // namespace

QByteArray realPathOf(const QByteArray& path) {
    int linksLeft = kMaxLinks;
    return resolve(path, linksLeft);
}

RealFolder::RealFolder(const QByteArray& folder) : m_realPath(realPathOf(folder)) {}

RealFolder::RealFolder(const QString& folder) : RealFolder(bytesOfPath(folder)) {}

bool RealFolder::contains(const QByteArray& path) const {
    return !m_realPath.isEmpty() && holdsRealPath(realPathOf(path));
}

bool realPathIsInside(const QByteArray& real, const QByteArray& folder) {
    if (folder.isEmpty() || real.isEmpty()) {
        return false;
    }
    if (folder == "/") {
        return real.startsWith('/');
    }
    // Whole names: "/a/curs2" is not inside "/a/curs".
    return real.startsWith(folder) && (real.size() == folder.size() || real[folder.size()] == '/');
}

bool RealFolder::holdsRealPath(const QByteArray& real) const {
    return realPathIsInside(real, m_realPath);
}

bool RealFolder::contains(const QString& path) const {
    return contains(bytesOfPath(path));
}

bool isInsideRealFolder(const QString& path, const QString& folder) {
    return RealFolder(folder).contains(path);
}

} // namespace velnor
