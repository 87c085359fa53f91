/*
 * Turns a course's state into JSON and back. write puts the fields under fixed keys and read looks
 * up the same keys, so the two must change together. read first judges the file as a whole (JSON,
 * version, course) and returns at the first failure; after that a bad value no longer fails it but
 * falls back to a default or is dropped. Neither touches the disk.
 */
#include "state/coursestate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <cmath>

namespace velnor::StateFormat {

namespace {

// The zoom Qt WebEngine accepts, which the viewer's steps keep within too.
constexpr double LeastZoom = 0.25;
constexpr double MostZoom = 5.0;

QJsonObject placeObject(const PagePlace& place) {
    return QJsonObject{{QStringLiteral("url"), place.url},
                       {QStringLiteral("title"), place.title},
                       {QStringLiteral("x"), place.x},
                       {QStringLiteral("y"), place.y}};
}

// A place with a local file's address; scroll offsets that are no finite number count as 0.
std::optional<PagePlace> placeOf(const QJsonValue& value) {
    // A missing value or one that is no object becomes an empty object here, whose empty address
    // then fails the local file test: so an absent lastPage reads back as none.
    const QJsonObject object = value.toObject();
    PagePlace place;
    place.url = object.value(QStringLiteral("url")).toString();
    if (!QUrl(place.url, QUrl::StrictMode).isLocalFile()) {
        return std::nullopt;
    }
    place.title = object.value(QStringLiteral("title")).toString();
    const auto offset = [&](const char* name) {
        const double v = object.value(QLatin1String(name)).toDouble();
        // Negative offsets become 0 too: -12 gives 0, 340.5 stays.
        return std::isfinite(v) && v > 0 ? v : 0.0;
    };
    place.x = offset("x");
    place.y = offset("y");
    return place;
}

// A zoom out of range is replaced, not clamped: 5.0 stays, but 7 gives 1.0, as does a missing or
// non-numeric value.
double zoomOf(const QJsonValue& value) {
    const double zoom = value.toDouble(1.0);
    return zoom >= LeastZoom && zoom <= MostZoom ? zoom : 1.0;
}

} // namespace

QByteArray write(const CourseState& state, const QByteArray& courseRealPath) {
    // Percent-encoding leaves plain ASCII, so any path survives the trip through QString: the byte
    // E9 is written as %E9, and slashes stay readable.
    QJsonObject root{{QStringLiteral("version"), Version},
                     {QStringLiteral("course"), QString::fromUtf8(courseRealPath.toPercentEncoding("/"))},
                     {QStringLiteral("pageZoom"), state.pageZoom},
                     {QStringLiteral("viewerZoom"), state.viewerZoom},
                     {QStringLiteral("darkReading"), state.darkReading}};
    if (state.lastPage) {
        root.insert(QStringLiteral("lastPage"), placeObject(*state.lastPage));
    }
    QJsonArray bookmarks;
    for (const PagePlace& bookmark : state.bookmarks) {
        bookmarks.append(placeObject(bookmark));
    }
    root.insert(QStringLiteral("bookmarks"), bookmarks);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Read read(const QByteArray& bytes, const QByteArray& courseRealPath, CourseState& state) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return Read::Corrupt;
    }
    const QJsonObject root = document.object();
    const QJsonValue version = root.value(QStringLiteral("version"));
    // A missing version or the string "1" is corrupt, not taken for version 1.
    if (!version.isDouble() || version.toDouble() < 1) {
        return Read::Corrupt;
    }
    // Tested before the course, so that a newer file is told as such even if its other fields have
    // changed.
    if (version.toDouble() > Version) {
        return Read::Newer;
    }
    // The course's real path is kept percent-encoded: a path need not be UTF-8.
    if (root.value(QStringLiteral("course")).toString().toUtf8() != courseRealPath.toPercentEncoding("/")) {
        return Read::OtherCourse;
    }
    CourseState read;
    read.lastPage = placeOf(root.value(QStringLiteral("lastPage")));
    for (const QJsonValue& value : root.value(QStringLiteral("bookmarks")).toArray()) {
        if (const std::optional<PagePlace> bookmark = placeOf(value)) {
            read.bookmarks.append(*bookmark);
        }
    }
    read.pageZoom = zoomOf(root.value(QStringLiteral("pageZoom")));
    read.viewerZoom = zoomOf(root.value(QStringLiteral("viewerZoom")));
    read.darkReading = root.value(QStringLiteral("darkReading")).toBool(false);
    // Assigned only once all is read, so the early returns leave the caller's state alone.
    state = read;
    return Read::Ok;
}

} // namespace velnor::StateFormat
