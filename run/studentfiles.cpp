/*
 * Writes the student's text to files below one root folder and refuses folders that really lie in
 * the course. saveCopy and saveDraft each build a path from a cleaned name and hand it to save,
 * which makes the folder, checks it and writes the file. A failure comes back as an empty string
 * with the reason in why, which must therefore point to a string.
 */
#include "run/studentfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace velnor {

namespace {

// A path below the course kept below the student's folder: no part may climb out of it.
QString safeRelative(const QString& relativePath) {
    QStringList parts;
    for (const QString& part : relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Dots are dropped, not resolved: "../a/./b.c" gives "a/b.c", and "../.." gives an empty
        // string.
        if (part != QLatin1String(".") && part != QLatin1String("..")) {
            parts.append(part);
        }
    }
    return parts.join(QLatin1Char('/'));
}

// The added slash keeps "/curs2" from counting as inside "/curs". Without the test for an empty
// folder, each absolute path would count as inside it.
bool inside(const QString& path, const QString& folder) {
    return !folder.isEmpty() && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

} // namespace

StudentFiles::StudentFiles(const QString& course, const QString& root) : m_course(course), m_root(root) {
    // The folder is not made here but by save, when something is first written.
    if (m_root.isEmpty()) {
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (documents.isEmpty()) {
            documents = QDir::homePath();
        }
        m_root = documents + QStringLiteral("/Velnor");
    }
}

QString StudentFiles::save(const QString& path, const QByteArray& bytes, QString* why) const {
    const QFileInfo target(path);
    // This comes before the check below because canonicalFilePath gives an empty string for a
    // folder that does not exist.
    if (!QDir().mkpath(target.path())) {
        *why = QStringLiteral("folderul %1 nu poate fi facut").arg(target.path());
        return {};
    }
    // Judged on real paths: a student's folder that leads into the course is not theirs to write.
    const QString real = QFileInfo(target.path()).canonicalFilePath();
    if (inside(real, m_course)) {
        *why = QStringLiteral("folderul %1 este in folderul cursului").arg(target.path());
        return {};
    }
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit puts it in place, so a failed or short write
    // leaves an earlier copy as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *why = file.errorString();
        return {};
    }
    return path;
}

QString StudentFiles::saveCopy(const QString& relativePath, const QByteArray& bytes, QString* why) const {
    const QString relative = safeRelative(relativePath);
    // A path such as ".." has nothing left after cleaning and would name the root folder itself.
    if (relative.isEmpty()) {
        *why = QStringLiteral("fisierul nu are nume");
        return {};
    }
    return save(m_root + QLatin1Char('/') + relative, bytes, why);
}

QString StudentFiles::saveDraft(const QString& fileName, const QByteArray& bytes, QString* why) const {
    // Used just to split the name; folders in fileName do not reach the draft's path.
    const QFileInfo name(safeRelative(fileName));
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString draft = m_root + QStringLiteral("/ciorne/") + name.completeBaseName() + QLatin1Char('-') + stamp;
    const QString ending = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
    // Two drafts in one second keep both.
    QString path = draft + ending;
    // A second ex.c in the same second gets "-2" before its ending, a third "-3".
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = draft + QLatin1Char('-') + QString::number(n) + ending;
    }
    return save(path, bytes, why);
}

} // namespace velnor
