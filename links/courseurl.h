#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace velnor {

// Where a URL leads, seen from the course folder. The link rules look at the part of a course
// file's URL below the course folder, so that where the course lives (a folder named "http",
// "EXEMPLE" or "xsearch", one holding ".htm" or "=") changes nothing; a local file outside the
// course folder is no part of the course. Widget-free.
class CourseUrl {
public:
    enum class Place {
        InsideCourse,  // a local file in the course folder or below it
        OutsideCourse, // any other local file, on this machine or named on another host
        NotLocal,      // anything but a local file: Internet addresses, mailto:, about:, plain text
    };

    // url as the browser reports it (fully encoded); courseFolder as BaseFolder holds it (a path,
    // "/" as separator, bytes kept as pathFromBytes keeps them). An empty courseFolder holds the
    // whole file system. A local URL whose path climbs with "." or ".." segments, plain or escaped,
    // is outside: the browser never reports one.
    CourseUrl(const QString& url, const QString& courseFolder);

    Place place() const { return m_place; }
    // The text the rules test: for a file inside the course, the URL from the end of the course
    // folder's path on, as written ("/info/txHome.htm?w=1#x"); for anything else the whole URL.
    const QString& subject() const { return m_subject; }
    // For a file inside the course: the path the browser opens, escapes decoded into the file
    // system's bytes (kept as pathFromBytes keeps them), repeated "/" as one, without query or
    // fragment. Empty for anything else.
    const QString& localPath() const { return m_localPath; }

private:
    Place m_place = Place::NotLocal;
    QString m_subject;
    QString m_localPath;
};

// The bytes of text (UTF-8) with its URL escapes decoded. A "%" that starts no escape stays as it
// is (a word such as "50%"), and so does "+". Never longer than text's UTF-8.
QByteArray urlDecodedBytes(QStringView text);

} // namespace velnor
