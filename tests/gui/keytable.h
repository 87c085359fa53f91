#pragma once

// The README's key table as the key tests read it.

#include <QList>
#include <QString>

namespace velnor::guitest {

// One row of the table: its keys and where they apply, as the README writes them.
struct KeyRow {
    QString keys;
    QString where;
};

// The rows of the table under the README's "## Keys" heading; empty when there is none.
QList<KeyRow> readKeyTable(const QString& readmePath);

} // namespace velnor::guitest
