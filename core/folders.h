#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

namespace velnor {

// BaseFolder from a current directory: the native separator becomes "/", nothing else changes.
// On POSIX "\" is an ordinary character of a file name and stays.
QString baseFolderFrom(const QString& currentDir);

// A path of the file system as text that keeps every byte: valid UTF-8 is decoded, and each other
// byte b becomes the lone code unit U+DC00 + b, which decoding UTF-8 never gives. A folder whose
// name is not UTF-8 so survives into every path and URL built from it.
QString pathFromBytes(const QByteArray& bytes);
// The file system's bytes of such a path (the inverse of pathFromBytes).
QByteArray bytesOfPath(const QString& path);

// The length of the valid UTF-8 sequence at bytes[i], 0 when there is none: no overlong form,
// no surrogate, nothing above U+10FFFF.
int utf8SequenceAt(QByteArrayView bytes, qsizetype i);

// Bytes as the program shows them to the student, as the viewer shows a file: valid UTF-8 as
// UTF-8, anything else as Latin-1, one character per byte.
QString displayText(const QByteArray& bytes);

// A proper local-file URL for a path built by plain concatenation (BaseFolder plus
// fragments, or a hit path), so that spaces, "#", "?", "%", non-ASCII letters and bytes that
// are not UTF-8 load.
QUrl fileUrl(const QString& path);

// True for an existing regular file (a link to one counts); false for a folder, a special file or
// nothing. The path keeps its bytes as pathFromBytes keeps them.
bool isRegularFile(const QString& path);

} // namespace velnor
