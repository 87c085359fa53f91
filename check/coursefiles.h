#pragma once

#include "check/finding.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace velnor {

// What a file that is not a regular file or a folder is, in Romanian: "FIFO", "socket"...
QString specialKind(unsigned mode);

// Whether following path's symbolic links goes round a loop of them (ELOOP).
bool leadsIntoLinkLoop(const QByteArray& path);

// Whether a file name is a page's: ".htm" or ".html" at its end.
bool isPageName(const QByteArray& name);

// The course's pages and documents, below the folder. Folders whose names begin with "." are
// not entered, nor links to folders, as the search does. A page or document that is not a regular
// file (a FIFO, a socket, a device) is an error and is never opened. A symbolic link whose real path leaves the
// course folder (or that goes round a loop of links) is no page or document of it: Velnor does not
// follow it, and it is a warning.
struct CourseFiles {
    std::vector<QByteArray> pages;
    std::vector<QByteArray> documents;
    std::vector<Finding> problems;
};

// Lists the course below root (raw bytes) into files; false, with rootError set, when root itself
// cannot be listed. A folder below it that cannot be listed is a problem of the report.
bool listCourse(const QByteArray& root, CourseFiles& files, int& rootError);

// Reads a regular file whole, up to its size at opening; false with error set when it cannot.
bool readFile(const QByteArray& path, QByteArray& bytes, int& error);

// Whether path is a regular file that can be executed.
bool isExecutableFile(const QByteArray& path);

} // namespace velnor
