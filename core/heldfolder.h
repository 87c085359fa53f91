#pragma once

#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace velnor {

// The course folder as it was when the program started, held open: what a path below it leads to
// is judged against that folder itself, by what opening the path gives, never by resolving the
// folder's name again. Renamed, or its name given to a link or to another folder, the course stays
// the folder it was; paths through its old name lead where they now lead, and that is outside.
class HeldFolder {
public:
    // Holds the folder at path (raw bytes; "." for the current directory), its real path and its
    // identity taken now. isValid() tells whether it could be opened as a folder.
    explicit HeldFolder(const QByteArray& path);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    bool isValid() const { return m_fd >= 0; }
    // The folder's real path when it was held.
    const QByteArray& realPath() const { return m_realPath; }

    // Opens path (raw bytes, by name, every symbolic link followed) with flags and keeps the
    // descriptor only when what was opened lies inside the folder. -1 otherwise, errno telling
    // why: EXDEV when it lies outside (or where it lies cannot be told).
    int open(const QByteArray& path, int flags) const;

    // Opens the held folder itself to list it, whatever its name now leads to; -1 on failure.
    int openToList() const;

    // Whether path leads inside the folder: what it names now, opened and judged; a name that is
    // not there by where it would lead (realPathOf), whose nearest folder that is there is judged
    // as an opened file is. Nothing is read.
    bool contains(const QByteArray& path) const;
    // path keeps the file system's bytes as pathFromBytes keeps them.
    bool contains(const QString& path) const;

private:
    // Whether the open file lies inside: its real path, read from the descriptor, lies below the
    // folder's, and walking that path down from the folder's own descriptor, one name at a time and
    // following no link, reaches this very file.
    bool holds(int fd) const;

    int m_fd = -1;
    QByteArray m_realPath;
};

} // namespace velnor
