#pragma once

#include <QByteArray>
#include <QString>

namespace velnor {

// The real path of a local path (raw bytes): every symbolic link followed, "." and ".." taken, as
// realpath(3) gives it. A path that does not exist is resolved as far as it does: its nearest
// existing ancestor (or, for a link that leads nowhere, the link's target) resolved, the names
// below it appended. Empty when that cannot be told: a loop of links, a folder that cannot be
// searched, a path too long, a ".." below a name that does not exist.
QByteArray realPathOf(const QByteArray& path);

// Whether a real path (as realPathOf gives it) is folder's own real path or lies below it, whole
// names compared ("/a/curs2" is not inside "/a/curs"). False when either is empty.
bool realPathIsInside(const QByteArray& realPath, const QByteArray& folderRealPath);

// A folder as the file system resolves it, to tell whether a path stays inside it once every
// symbolic link is followed: a link may lead a name inside the folder to a file anywhere.
class RealFolder {
public:
    explicit RealFolder(const QByteArray& folder);
    // folder keeps the file system's bytes as pathFromBytes keeps them.
    explicit RealFolder(const QString& folder);

    // True when the real path of path is the folder's own or lies below it, whole names compared
    // ("/a/curs2" is not inside "/a/curs"). False when either real path cannot be told.
    bool contains(const QByteArray& path) const;
    bool contains(const QString& path) const;
    // The same for a path already resolved (as realPathOf gives it).
    bool holdsRealPath(const QByteArray& realPath) const;

    // The folder's real path; empty when it cannot be told.
    const QByteArray& realPath() const { return m_realPath; }

private:
    QByteArray m_realPath;
};

// Whether the real path of path lies inside the real path of folder; both keep the file system's
// bytes as pathFromBytes keeps them.
bool isInsideRealFolder(const QString& path, const QString& folder);

} // namespace velnor
