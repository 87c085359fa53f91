#include "links/courseurl.h"

#include "core/folders.h"

#include <QList>

namespace velnor {

namespace {

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

} // namespace

QByteArray urlDecodedBytes(QStringView text) {
    QByteArray decoded;
    decoded.reserve(text.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == u'%' && hexDigit(text[i + 1].unicode()) >= 0 && hexDigit(text[i + 2].unicode()) >= 0) {
            decoded.append(text.mid(run, i - run).toUtf8());
            decoded.append(static_cast<char>(hexDigit(text[i + 1].unicode()) * 16 + hexDigit(text[i + 2].unicode())));
            i += 2;
            run = i + 1;
        }
    }
    decoded.append(text.mid(run).toUtf8());
    return decoded;
}

CourseUrl::CourseUrl(const QString& url, const QString& courseFolder) : m_subject(url) {
    const qsizetype colon = url.indexOf(QLatin1Char(':'));
    if (colon <= 0 || QStringView(url).left(colon).compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) {
        return;
    }
    m_place = Place::OutsideCourse;
    qsizetype pathStart = colon + 1;
    const qsizetype end = [&] {
        const qsizetype q = url.indexOf(QLatin1Char('?'), pathStart);
        const qsizetype h = url.indexOf(QLatin1Char('#'), pathStart);
        return q < 0 ? (h < 0 ? url.size() : h) : (h < 0 ? q : std::min(q, h));
    }();
    if (QStringView(url).mid(pathStart).startsWith(QLatin1String("//"))) {
        // A host other than this machine names another machine's file.
        qsizetype hostEnd = url.indexOf(QLatin1Char('/'), pathStart + 2);
        if (hostEnd < 0 || hostEnd > end) {
            hostEnd = end;
        }
        const QStringView host = QStringView(url).mid(pathStart + 2, hostEnd - pathStart - 2);
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
            return;
        }
        pathStart = hostEnd;
    }

    // The course folder's names, in order; repeated "/" name nothing, as in the file system.
    QList<QByteArray> course = bytesOfPath(courseFolder).split('/');
    course.removeAll(QByteArray());

    // Walk the URL's path name by name: the course folder's names first, then the rest.
    qsizetype matched = 0;
    qsizetype belowFrom = pathStart;
    qsizetype i = pathStart;
    while (i < end) {
        qsizetype next = url.indexOf(QLatin1Char('/'), i);
        if (next < 0 || next > end) {
            next = end;
        }
        const QByteArray name = urlDecodedBytes(QStringView(url).mid(i, next - i));
        if (name == "." || name == ".." || name.contains('/') || name.contains('\0')) {
            return;
        }
        if (!name.isEmpty() && matched < course.size()) {
            if (name != course[matched]) {
                return;
            }
            ++matched;
            belowFrom = next;
        }
        i = next + 1;
    }
    if (matched < course.size()) {
        return;
    }
    m_place = Place::InsideCourse;
    m_subject = url.mid(belowFrom);
    // Repeated "/" name nothing, as in the file system.
    QByteArray local = urlDecodedBytes(QStringView(url).mid(pathStart, end - pathStart));
    while (local.contains("//")) {
        local.replace("//", "/");
    }
    m_localPath = pathFromBytes(local);
}

} // namespace velnor
