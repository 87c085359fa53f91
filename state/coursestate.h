#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace velnor {

// A page as the student left it: its address, its title and how far it was scrolled.
struct PagePlace {
    QString url; // fully encoded
    QString title;
    double x = 0;
    double y = 0;

    bool operator==(const PagePlace& other) const {
        return url == other.url && title == other.title && x == other.x && y == other.y;
    }
};

// What the program keeps of one course between runs.
struct CourseState {
    std::optional<PagePlace> lastPage; // none: the last run ended on the home page
    QList<PagePlace> bookmarks;        // in the order added
    double pageZoom = 1.0;
    double viewerZoom = 1.0;
    bool darkReading = false;

    bool operator==(const CourseState& other) const {
        return lastPage == other.lastPage && bookmarks == other.bookmarks && pageZoom == other.pageZoom &&
               viewerZoom == other.viewerZoom && darkReading == other.darkReading;
    }
};

// The state file's format, JSON: {"version": 1, "course": the course folder's real path, ...}.
namespace StateFormat {

constexpr int Version = 1;

QByteArray write(const CourseState& state, const QByteArray& courseRealPath);

enum class Read { Ok, Corrupt, Newer, OtherCourse };
// Reads a state file's bytes into state; anything but Ok leaves state as it was. Values out of
// their range (a zoom of 0, a bookmark with no address) are left out, the rest kept.
Read read(const QByteArray& bytes, const QByteArray& courseRealPath, CourseState& state);

} // namespace StateFormat

} // namespace velnor
