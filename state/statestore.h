#pragma once

#include "state/coursestate.h"

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <memory>

namespace velnor {

// Where one course's state is kept: a file of its own in the state folder, named after a hash of
// the course folder's real path (which the file also holds), written whole through QSaveFile, so
// that a crash leaves the old state or the new one. A lock file beside it tells the first window
// on the course from the others: while the first lives, the others are off the record in the
// browser (the engine's profile folder is the first's) and each window that closes writes its
// state whole, the last to close winning.
class StateStore final {
public:
    // folder: where the states are (stateFolder()); empty: nothing is read or kept.
    StateStore(const QString& folder, const QByteArray& courseRealPath);
    ~StateStore();
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // The state of the last run, or none (a missing, unreadable or broken file, another course's
    // or a newer program's) as the program starts without one.
    CourseState load();
    // Writes the state whole; false when it could not (no folder, a read-only or full disk, a file
    // a newer program wrote, which is left as it is), the reason in error() when there is one.
    bool save(const CourseState& state);
    // Whether a save can be tried, told without writing: there is a state folder, it could be made
    // and the lock file made in it, and the state file, if there, is no newer program's and can be
    // written; the reason in error() when not.
    bool canSave();
    QString error() const { return m_error; }

    // Whether this window is the first on the course, holding the lock: the browser keeps its
    // history on disk. False also when no lock can be made (no state folder, a read-only one).
    bool holdsLock() const { return m_lock != nullptr; }
    // The course's key (a hash of its real path, in hex): the state file's name and the browser
    // profile's.
    QString key() const { return m_key; }
    QString filePath() const;
    bool enabled() const { return !m_folder.isEmpty(); }

private:
    QString m_folder;
    QByteArray m_course;
    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    bool m_newer = false;         // the file is a newer program's: it stays
    bool m_folderMade = false;    // the state folder was there or could be made
    bool m_folderWritten = false; // a lock file could be made in it, whoever holds the lock
    QString m_error;
};

} // namespace velnor
