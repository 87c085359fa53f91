/*
 * Makes a new folder for a run under a common root and clears out old ones on the way. make()
 * cleans up before it creates, and reports failure by an empty path, with the reason in why.
 */
#include "run/runfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

namespace velnor {

RunFolder::RunFolder(const QString& root) : m_root(root) {
    if (m_root.isEmpty()) {
        QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (base.isEmpty()) {
            base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        }
        m_root = base + QStringLiteral("/velnor/rulari");
    }
}

QString RunFolder::make(QString* why) {
    if (!QDir().mkpath(m_root)) {
        *why = QStringLiteral("folderul %1 nu poate fi facut").arg(m_root);
        return {};
    }
    cleanUp();
    QTemporaryDir folder(m_root + QStringLiteral("/rulare-XXXXXX"));
    if (!folder.isValid()) {
        *why = folder.errorString();
        return {};
    }
    // Otherwise the folder would be deleted when this local object ends at the return, and the
    // caller would get a dead path.
    folder.setAutoRemove(false);
    return folder.path();
}

void RunFolder::cleanUp() {
    QFileInfoList runs =
        QDir(m_root).entryInfoList({QStringLiteral("rulare-*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    if (runs.size() < kKept) {
        return;
    }
    std::sort(runs.begin(), runs.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    // Another Velnor of the same user may be compiling in a recent one: only old runs go.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-kKeptSeconds);
    // Starts at kKept - 1 to leave a place for the folder about to be made: were kKept 5, the four
    // newest would stay whatever their age.
    for (qsizetype i = kKept - 1; i < runs.size(); ++i) {
        if (runs.at(i).lastModified() < old) {
            QDir(runs.at(i).filePath()).removeRecursively();
        }
    }
}

} // namespace velnor
