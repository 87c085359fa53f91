#include "search/filetext.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velnor {

namespace {

// Reads an open regular file to its end; its size at opening is only a first guess.
bool readAll(int fd, std::int64_t sizeHint, QByteArray& bytes) {
    bytes.resize(static_cast<qsizetype>(std::max<std::int64_t>(sizeHint, 0)) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t n = read(fd, bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        filled += n;
    }
    bytes.truncate(filled);
    return true;
}

// Every CR LF pair becomes one LF, in place; a lone CR stays.
void joinCrLf(QByteArray& bytes) {
    char* data = bytes.data();
    const char* end = data + bytes.size();
    const char* cr = static_cast<const char*>(std::memchr(data, '\r', bytes.size()));
    if (cr == nullptr) {
        return;
    }
    char* out = data + (cr - data);
    const char* in = cr;
    while (in < end) {
        // in points at a CR: drop it when an LF follows, then copy up to the next CR.
        const char* from = (in + 1 < end && in[1] == '\n') ? in + 1 : in;
        const char* next = static_cast<const char*>(std::memchr(in + 1, '\r', static_cast<std::size_t>(end - in - 1)));
        const char* to = next != nullptr ? next : end;
        std::memmove(out, from, static_cast<std::size_t>(to - from));
        out += to - from;
        in = to;
    }
    bytes.truncate(out - data);
}

} // namespace

std::optional<QString> readFileText(const QByteArray& path) {
    // Non-blocking, so that a FIFO in place of the file cannot hold the window.
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat st;
    QByteArray bytes;
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && readAll(fd, st.st_size, bytes);
    close(fd);
    if (!ok) {
        return std::nullopt;
    }
    joinCrLf(bytes);
    if (bytes.isValidUtf8()) {
        return QString::fromUtf8(bytes);
    }
    return QString::fromLatin1(bytes);
}

} // namespace velnor
