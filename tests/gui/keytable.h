#pragma once

// The README's key table as the key tests read it, and the wait they use between a key and its effect.

#include <QList>
#include <QString>
#include <functional>

namespace velnor::guitest {

// One row of the table: its keys and where they apply, as the README writes them.
struct KeyRow {
    QString keys;
    QString where;
};

// The rows of the table under the README's "## Keys" heading; empty when there is none.
QList<KeyRow> readKeyTable(const QString& readmePath);

// Runs the event loop until done() holds, checked again each time the loop has handled all that was
// queued (before it would block); false when it does not hold within timeoutMs.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

} // namespace velnor::guitest
