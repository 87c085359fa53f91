#pragma once

#include <QByteArray>
#include <QString>

namespace velnor {

// One line of the checker's report, in the form compilers use so that editors can jump to it.
struct Finding {
    enum class Kind { Error, Warning, Note };

    QByteArray file; // below the course folder, the file system's own bytes; empty: the whole course
    int line = 0;    // 1-based; 0 when the finding is about the whole file
    int column = 0;  // 1-based, in characters
    Kind kind = Kind::Note;
    QString text;

    // "file:line:column: eroare: text", "file: avertisment: text" for a whole file, or
    // "program: nota: text" for the whole course. folderPrefix goes before the file's path. A
    // control character, of a name or of a page's text, is written visibly as its code ("\x00",
    // "\x1b", "\u009b"): raw, it would cut the line or drive the terminal.
    QByteArray format(const QByteArray& folderPrefix, const QByteArray& program) const;
};

// "1 eroare", "2 erori", "20 de erori": a count with its Romanian noun.
QString countOf(int count, const char* one, const char* many);

} // namespace velnor
