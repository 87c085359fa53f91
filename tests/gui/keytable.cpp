/*
 * Reads the README line by line, a flag marking the wanted section, and turns its table lines into
 * rows.
 */
#include "gui/keytable.h"

#include <QFile>

namespace velnor::guitest {

QList<KeyRow> readKeyTable(const QString& readmePath) {
    QFile readme(readmePath);
    QList<KeyRow> rows;
    // An unreadable file gives the same empty list as a missing table.
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return rows;
    }
    bool inKeys = false;
    int tableLine = 0;
    while (!readme.atEnd()) {
        const QString line = QString::fromUtf8(readme.readLine()).trimmed();
        // A "### " line does not match, so subsections stay inside.
        if (line.startsWith(QLatin1String("## "))) {
            inKeys = line == QLatin1String("## Keys");
            continue;
        }
        if (!inKeys || !line.startsWith(QLatin1Char('|'))) {
            continue;
        }
        // The heading and the rule under it come first.
        if (++tableLine <= 2) {
            continue;
        }
        // The outer bars add empty end cells: "| a | b |" splits into four, texts at 1 and 2.
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() >= 4) {
            rows.append({cells[1].trimmed(), cells[2].trimmed()});
        }
    }
    return rows;
}

} // namespace velnor::guitest
