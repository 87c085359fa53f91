#include "app/folders.h"

#include <QRegularExpression>

namespace velnor {

QString BaseFolder;
QString ProgramsFolder = QStringLiteral("/progs/");
QString PagesFolder = QStringLiteral("/info/");

QString baseFolderFrom(const QString& currentDir) {
    QString base = currentDir;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return base;
}

QUrl fileUrl(const QString& path) {
    // Concatenation from the root folder gives "//info/...": on POSIX that is the same
    // file as "/info/...", while a URL would read "info" as a host name.
    static const QRegularExpression repeatedSlashes(QStringLiteral("/{2,}"));
    QString local = path;
    local.replace(repeatedSlashes, QStringLiteral("/"));
    return QUrl::fromLocalFile(local);
}

} // namespace velnor
