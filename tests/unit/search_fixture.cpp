#include "search_fixture.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace velnor::test {

namespace {

void require(bool ok, const char* what, const QByteArray& path) {
    if (!ok) {
        throw std::runtime_error(std::string("fixture: ") + what + " failed for " + path.toStdString());
    }
}

void writeAll(int fd, const QByteArray& content, const QByteArray& relative) {
    qsizetype written = 0;
    while (written < content.size()) {
        const ssize_t n = write(fd, content.constData() + written, static_cast<std::size_t>(content.size() - written));
        require(n > 0, "write", relative);
        written += n;
    }
}

// Removes the entry name of the open folder parent and all below it, each folder opened
// relative to its parent, so that no path is too long; what cannot be removed stays.
void removeAt(int parent, const char* name) {
    if (unlinkat(parent, name, 0) == 0) {
        return;
    }
    const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    fchmod(fd, 0755);
    if (DIR* dir = fdopendir(fd)) {
        while (const dirent* entry = readdir(dir)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                removeAt(fd, entry->d_name);
            }
        }
        closedir(dir);
    } else {
        close(fd);
    }
    unlinkat(parent, name, AT_REMOVEDIR);
}

} // namespace

FixtureTree::FixtureTree() : m_root(QFile::encodeName(m_dir.path())) {
    require(m_dir.isValid(), "temporary folder", m_root);
    m_dir.setAutoRemove(false);
    // Reachable by another user, for the cases run without privileges.
    require(chmod(m_root.constData(), 0755) == 0, "chmod", m_root);
}

FixtureTree::~FixtureTree() {
    for (const QByteArray& relative : m_restricted) {
        chmod(path(relative).constData(), 0755);
    }
    // By raw bytes and relative descriptors: QTemporaryDir cannot remove a name that is not valid
    // UTF-8, nor a path longer than the system opens.
    removeAt(AT_FDCWD, m_root.constData());
}

void FixtureTree::folder(const QByteArray& relative, mode_t mode) {
    require(mkdir(path(relative).constData(), 0755) == 0, "mkdir", relative);
    if (mode != 0755) {
        restrict(relative, mode);
    }
}

void FixtureTree::file(const QByteArray& relative, const QByteArray& content, mode_t mode) {
    const int fd = open(path(relative).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    require(fd >= 0, "create", relative);
    writeAll(fd, content, relative);
    close(fd);
    if (mode != 0644) {
        restrict(relative, mode);
    }
}

void FixtureTree::link(const QByteArray& relative, const QByteArray& target) {
    require(symlink(target.constData(), path(relative).constData()) == 0, "symlink", relative);
}

void FixtureTree::fifo(const QByteArray& relative) {
    require(mkfifo(path(relative).constData(), 0644) == 0, "mkfifo", relative);
}

void FixtureTree::socket(const QByteArray& relative) {
    const QByteArray full = path(relative);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    require(static_cast<std::size_t>(full.size()) < sizeof address.sun_path, "socket path length", relative);
    std::memcpy(address.sun_path, full.constData(), static_cast<std::size_t>(full.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    require(fd >= 0, "socket", relative);
    const bool bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    require(bound, "bind", relative);
}

QByteArray FixtureTree::deepFile(const QByteArray& relative, const QByteArray& segment, int depth,
                                 const QByteArray& name, const QByteArray& content) {
    int fd = open(path(relative).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    require(fd >= 0, "open", relative);
    QByteArray full = path(relative);
    for (int level = 0; level < depth; ++level) {
        const bool made = mkdirat(fd, segment.constData(), 0755) == 0 || errno == EEXIST;
        const int below = made ? openat(fd, segment.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        close(fd);
        require(below >= 0, "mkdirat", segment);
        fd = below;
        full += '/' + segment;
    }
    const int file = openat(fd, name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    close(fd);
    require(file >= 0, "create", name);
    writeAll(file, content, name);
    close(file);
    return full + '/' + name;
}

void FixtureTree::restrict(const QByteArray& relative, mode_t mode) {
    require(chmod(path(relative).constData(), mode) == 0, "chmod", relative);
    m_restricted.append(relative);
}

SearchResult runSearch(const QByteArray& root, const QByteArray& word, int threads,
                       std::function<void(const QByteArray&)> beforeOpen) {
    TreeSearch search(root, word);
    search.setThreadCount(threads);
    search.setBeforeOpen(std::move(beforeOpen));
    RecordingSink sink;
    search.run(sink);
    return sink.result;
}

namespace {

bool holdsWord(const QByteArray& path, const QByteArray& word) {
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(word);
}

} // namespace

QList<QByteArray> expectedHits(const QByteArray& root, const QByteArray& word) {
    QList<QByteArray> hits;
    QList<QByteArray> pending;
    bool start = true;
    QByteArray folder = root;
    for (;;) {
        if (DIR* dir = opendir(folder.constData())) {
            while (const dirent* entry = readdir(dir)) {
                const QByteArray name(entry->d_name);
                const QByteArray path = folder + '/' + name;
                struct stat st;
                if (lstat(path.constData(), &st) != 0) {
                    continue;
                }
                if (S_ISDIR(st.st_mode)) {
                    if (!name.startsWith('.')) {
                        pending.append(path);
                    }
                    continue;
                }
                if (nameHasSearchMarker(name.toStdString(), start) && stat(path.constData(), &st) == 0 &&
                    S_ISREG(st.st_mode) && holdsWord(path, word)) {
                    hits.append(path);
                }
            }
            closedir(dir);
        }
        if (pending.isEmpty()) {
            return hits;
        }
        folder = pending.takeLast();
        start = false;
    }
}

} // namespace velnor::test
