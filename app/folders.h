#pragma once

#include <QString>
#include <QUrl>

namespace velnor {

// The three module-wide strings that locate the course content.
// BaseFolder: the current directory at start, "/" as separator; written once.
extern QString BaseFolder;
// ProgramsFolder: file-system fragment with the native separator at both ends.
extern QString ProgramsFolder;
// PagesFolder: URL fragment with "/" at both ends.
extern QString PagesFolder;

// BaseFolder from a current directory: every "\" becomes "/", nothing else changes.
QString baseFolderFrom(const QString& currentDir);

// A proper local-file URL for a path built by plain concatenation (BaseFolder plus
// fragments, or a hit path), so that spaces, "#", "?", "%" and non-ASCII letters load.
QUrl fileUrl(const QString& path);

} // namespace velnor
