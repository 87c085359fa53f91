#pragma once

#include <QByteArray>
#include <QString>

namespace velnor {

// Why a file or folder cannot be used, as the student reads it: the usual reasons in Romanian,
// any other in the system's own words.
QString reasonText(int error);

// Whether path (raw bytes) can be read as a regular file now: empty when it can, else why not.
QString unreadableFileReason(const QByteArray& path);

// Whether path (raw bytes) can be listed as a folder now: empty when it can, else why not.
QString unreadableFolderReason(const QByteArray& path);

} // namespace velnor
