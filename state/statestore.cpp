/*
 * Ties one course to its state file and its lock file, both named by the same key. The constructor
 * makes the folder and tries the lock once; load and save then work on the file. load must come
 * before the first save, since only it finds out that a newer program wrote the file.
 */
#include "state/statestore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace velnor {

namespace {

// A state file larger than this is no state of ours.
constexpr qint64 LargestFile = 4 * 1024 * 1024;

} // namespace

// The key is the first 32 of the hash's 64 hex digits, so the same path bytes give the same files
// at each run.
StateStore::StateStore(const QString& folder, const QByteArray& courseRealPath)
    : m_folder(folder), m_course(courseRealPath),
      m_key(
          QString::fromLatin1(QCryptographicHash::hash(courseRealPath, QCryptographicHash::Sha256).toHex().left(32))) {
    m_folderMade = !m_folder.isEmpty() && QDir().mkpath(m_folder);
    if (!m_folderMade) {
        return;
    }
    auto lock = std::make_unique<QLockFile>(m_folder + QStringLiteral("/") + m_key + QStringLiteral(".lock"));
    // Held by a window that has gone (a crash): QLockFile takes it over, the process named in it
    // being gone.
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
    }
    // LockFailedError means another holder's lock file is there, so the folder counts as written.
    // The order matters: after the move above lock is null, and only the short circuit keeps it
    // from being used.
    m_folderWritten = m_lock != nullptr || lock->error() == QLockFile::LockFailedError;
}

StateStore::~StateStore() = default;

QString StateStore::filePath() const {
    return m_folder.isEmpty() ? QString() : m_folder + QStringLiteral("/") + m_key + QStringLiteral(".json");
}

CourseState StateStore::load() {
    CourseState state;
    if (m_folder.isEmpty()) {
        return state;
    }
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestFile) {
        return state;
    }
    const QByteArray bytes = file.read(LargestFile);
    // Any result but Ok leaves state at its defaults; only Newer is remembered, and it blocks
    // later saves.
    m_newer = StateFormat::read(bytes, m_course, state) == StateFormat::Read::Newer;
    return state;
}

bool StateStore::canSave() {
    m_error.clear();
    // Fails with an empty error: keeping no state is not a fault to report.
    if (m_folder.isEmpty()) {
        return false;
    }
    if (m_newer) {
        m_error = QStringLiteral("starea lui a fost scrisa de o versiune mai noua a programului");
        return false;
    }
    if (!m_folderMade) {
        m_error = QStringLiteral("dosarul %1 nu poate fi facut").arg(m_folder);
        return false;
    }
    const QFileInfo file(filePath());
    if (!m_folderWritten || (file.exists() && !(file.isFile() && file.isWritable()))) {
        m_error = QStringLiteral("dosarul %1 nu poate fi scris").arg(m_folder);
        return false;
    }
    return true;
}

bool StateStore::save(const CourseState& state) {
    if (!canSave()) {
        return false;
    }
    // The folder may have gone since the start.
    if (!QDir().mkpath(m_folder)) {
        m_error = QStringLiteral("dosarul %1 nu poate fi facut").arg(m_folder);
        return false;
    }
    // The data goes to a temporary file that replaces the old one only in commit; a failure before
    // that leaves the old state.
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(StateFormat::write(state, m_course)) < 0 || !file.commit()) {
        m_error = QStringLiteral("dosarul %1 nu poate fi scris").arg(m_folder);
        return false;
    }
    return true;
}

} // namespace velnor
