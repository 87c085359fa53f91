#pragma once

#include <QByteArray>
#include <QString>

namespace velnor {

class HeldFolder;

// Who reads why a file or folder cannot be used: the student, in the program's boxes, or a course's
// author, in the checker's findings (shorter, as a compiler's messages are).
enum class ReasonReader { Student, Author };

// Why a file or folder cannot be used (an errno value), in Romanian, from one table of reasons
// worded for each reader; any other reason in the system's own words for the student, by its
// number for the author.
QString reasonText(int error, ReasonReader reader = ReasonReader::Student);

// Opens path (raw bytes) for reading as a regular file of the course, without blocking (a FIFO put
// in a file's place would wait for a writer): its descriptor, judged by what was opened
// (HeldFolder::open); or -1 with why it cannot be read in *why.
int openCourseFile(const HeldFolder& course, const QByteArray& path, QString* why);

// Whether path (raw bytes) can be listed as a folder now: empty when it can, else why not.
QString unreadableFolderReason(const QByteArray& path);

} // namespace velnor
