/*
 * Carries paths between the file system's bytes, QString and file URLs without losing bytes that
 * are not UTF-8. pathFromBytes stores such bytes as lone low surrogates, and bytesOfPath, which
 * fileUrl and isRegularFile go through, restores them. displayText is one-way: its Latin-1
 * fallback cannot be turned back into the path.
 */
#include "core/folders.h"

#include <QDir>
#include <QRegularExpression>
#include <sys/stat.h>

namespace velnor {

namespace {

constexpr char16_t KeptByteBase = 0xDC00;

bool isKeptByte(const QString& text, qsizetype i) {
    const char16_t c = text[i].unicode();
    // After a high surrogate the unit is half of an ordinary character: U+1F480 is stored as D83D
    // DC80, and its DC80 is no kept byte.
    return c >= KeptByteBase + 0x80 && c <= KeptByteBase + 0xFF && (i == 0 || !text[i - 1].isHighSurrogate());
}

} // namespace

int utf8SequenceAt(QByteArrayView bytes, qsizetype i) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80) {
        return 1;
    }
    int length = 0;
    // Only the second byte's range narrows: E0 80 would be overlong and ED A0 a surrogate, so E0
    // needs at least A0 and ED at most 9F.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > bytes.size()) {
        return 0;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char c = at(i + k);
        if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

QString baseFolderFrom(const QString& currentDir) {
    return QDir::fromNativeSeparators(currentDir);
}

QString pathFromBytes(const QByteArray& bytes) {
    if (bytes.isValidUtf8()) {
        return QString::fromUtf8(bytes);
    }
    QString text;
    text.reserve(bytes.size());
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = utf8SequenceAt(bytes, i);
        // One byte is kept, then decoding resumes at the next: E2 82 41 gives U+DCE2, U+DC82 and
        // "A".
        if (length == 0) {
            text.append(QChar(static_cast<char16_t>(KeptByteBase + static_cast<unsigned char>(bytes[i]))));
            ++i;
        } else {
            text.append(QString::fromUtf8(bytes.constData() + i, length));
            i += length;
        }
    }
    return text;
}

QByteArray bytesOfPath(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (isKeptByte(path, i)) {
            // The text between kept bytes is encoded as a run, so surrogate pairs stay whole;
            // toUtf8 could not restore a kept byte itself.
            bytes.append(QStringView(path).mid(run, i - run).toUtf8());
            bytes.append(static_cast<char>(path[i].unicode() - KeptByteBase));
            run = i + 1;
        }
    }
    bytes.append(QStringView(path).mid(run).toUtf8());
    return bytes;
}

QString displayText(const QByteArray& bytes) {
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

QUrl fileUrl(const QString& path) {
    // Concatenation from the root folder gives "//info/...": on POSIX that is the same
    // file as "/info/...", while a URL would read "info" as a host name.
    static const QRegularExpression repeatedSlashes(QStringLiteral("/{2,}"));
    QString local = path;
    local.replace(repeatedSlashes, QStringLiteral("/"));
    const QByteArray bytes = bytesOfPath(local);
    if (bytes.isValidUtf8()) {
        return QUrl::fromLocalFile(local);
    }
    // The browser finds such a file by its own bytes, percent-encoded where QUrl would encode.
    QUrl url = QUrl::fromLocalFile(QStringLiteral("/"));
    // Byte E9 becomes %E9 and a literal "%" becomes %25, so decoding gives back the exact bytes.
    // TolerantMode takes these as encoding already done.
    url.setPath(QString::fromLatin1(bytes.toPercentEncoding("/!$&'()*+,;=:@[]")), QUrl::TolerantMode);
    return url;
}

bool isRegularFile(const QString& path) {
    struct stat st;
    // Any failure of stat, denied access included, counts as no file.
    return ::stat(bytesOfPath(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace velnor
