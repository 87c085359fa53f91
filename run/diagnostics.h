#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace velnor {

// One message of the compiler, placed on a line of the student's source.
struct Diagnostic {
    enum class Kind { Error, Warning, Note };
    Kind kind = Kind::Error;
    int line = 0;    // 1-based; 0 when the message names no line of the source
    int column = 0;  // 1-based, in characters as shown; 0 when none
    QString message; // GCC's own text
    QString option;  // the warning's option ("-Wunused-variable"), empty for most errors
    QString file;    // the file the message is placed in, as GCC names it
};

// GCC 12's diagnostics (-fdiagnostics-format=json) as a flat list in GCC's order: each message
// followed by its notes. Malformed input gives what could be read (nothing for garbage).
QList<Diagnostic> parseGccDiagnostics(const QByteArray& json);

// "eroare", "avertisment", "nota".
QString kindWord(Diagnostic::Kind kind);

} // namespace velnor
