#include "check/coursefiles.h"

#include "core/filereasons.h"
#include "core/folders.h"
#include "core/realfolder.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velnor {

QString specialKind(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFIFO:
        return QStringLiteral("FIFO");
    case S_IFSOCK:
        return QStringLiteral("socket");
    case S_IFCHR:
    case S_IFBLK:
        return QStringLiteral("dispozitiv");
    case S_IFDIR:
        return QStringLiteral("folder");
    default:
        return QStringLiteral("fisier special");
    }
}

bool leadsIntoLinkLoop(const QByteArray& path) {
    struct stat st;
    return stat(path.constData(), &st) != 0 && errno == ELOOP;
}

bool isPageName(const QByteArray& name) {
    return name.endsWith(".htm") || name.endsWith(".html");
}

namespace {

// What a link says it leads to, as its text reads.
QByteArray linkTarget(int folder, const char* name) {
    QByteArray target(PATH_MAX, '\0');
    const ssize_t n = readlinkat(folder, name, target.data(), static_cast<std::size_t>(target.size()));
    target.truncate(n > 0 ? n : 0);
    return target;
}

} // namespace

bool listCourse(const QByteArray& root, CourseFiles& files, int& rootError) {
    // Velnor follows no link out of the course: not to show a page, not for a page's script, not
    // to search.
    const RealFolder course(root);
    std::vector<QByteArray> pending{QByteArray()};
    while (!pending.empty()) {
        const QByteArray folder = pending.back();
        pending.pop_back();
        DIR* dir = opendir(folder.isEmpty() ? root.constData() : (root + '/' + folder).constData());
        if (!dir) {
            if (folder.isEmpty()) {
                rootError = errno;
                return false;
            }
            files.problems.push_back(Finding{
                folder + '/', 0, 0, Finding::Kind::Error,
                QStringLiteral("folderul nu poate fi citit (%1)").arg(reasonText(errno, ReasonReader::Author))});
            continue;
        }
        while (const dirent* entry = readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..") {
                continue;
            }
            const QByteArray relative = folder.isEmpty() ? name : folder + '/' + name;
            struct stat st;
            if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;
            }
            if (S_ISLNK(st.st_mode) && !course.contains(root + '/' + relative)) {
                // A loop of links has no real path: it leads nowhere, neither in nor out.
                const QString where = leadsIntoLinkLoop(root + '/' + relative)
                                          ? QStringLiteral("nu duce la niciun fisier: ") + reasonText(ELOOP)
                                          : QStringLiteral("duce in afara folderului cursului");
                files.problems.push_back(
                    Finding{relative, 0, 0, Finding::Kind::Warning,
                            QStringLiteral("legatura simbolica spre \"%1\" %2: Velnor nu o urmeaza")
                                .arg(displayText(linkTarget(dirfd(dir), entry->d_name)), where)});
                continue;
            }
            if (S_ISDIR(st.st_mode)) {
                if (!name.startsWith('.')) {
                    pending.push_back(relative);
                }
                continue;
            }
            if (S_ISLNK(st.st_mode) && fstatat(dirfd(dir), entry->d_name, &st, 0) != 0) {
                continue;
            }
            const bool page = isPageName(name);
            if (!page && !name.contains(".VLR")) {
                continue;
            }
            // Opening a FIFO would wait for a writer: a special file is named, never opened.
            if (!S_ISREG(st.st_mode)) {
                if (!S_ISDIR(st.st_mode)) {
                    files.problems.push_back(
                        Finding{relative, 0, 0, Finding::Kind::Error,
                                QStringLiteral("%1 nu este un fisier obisnuit (%2): Velnor nu il deschide")
                                    .arg(page ? QStringLiteral("pagina") : QStringLiteral("documentul"),
                                         specialKind(st.st_mode))});
                }
                continue;
            }
            if (page) {
                files.pages.push_back(relative);
            } else if (name.contains(".VLR")) {
                files.documents.push_back(relative);
            }
        }
        closedir(dir);
    }
    std::sort(files.pages.begin(), files.pages.end());
    std::sort(files.documents.begin(), files.documents.end());
    return true;
}

bool readFile(const QByteArray& path, QByteArray& bytes, int& error) {
    // Never waiting on a FIFO that took a file's place after the listing.
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? errno : EINVAL;
        close(fd);
        return false;
    }
    bytes.resize(static_cast<qsizetype>(st.st_size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = errno;
            close(fd);
            return false;
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    bytes.truncate(done);
    close(fd);
    return true;
}

bool isExecutableFile(const QByteArray& path) {
    struct stat st;
    return stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

} // namespace velnor
