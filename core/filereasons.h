#pragma once

#include <QByteArray>
#include <QString>

namespace velnor {

class HeldFolder;

// Why a file or folder cannot be used, as the student reads it: the usual reasons in Romanian,
// any other in the system's own words.
QString reasonText(int error);

// Opens path (raw bytes) for reading as a regular file of the course, without blocking (a FIFO put
// in a file's place would wait for a writer): its descriptor, judged by what was opened
// (HeldFolder::open); or -1 with why it cannot be read in *why.
int openCourseFile(const HeldFolder& course, const QByteArray& path, QString* why);

// Whether path (raw bytes) can be listed as a folder now: empty when it can, else why not.
QString unreadableFolderReason(const QByteArray& path);

} // namespace velnor
