#pragma once

#include <QByteArray>
#include <QString>

namespace velnor {

// The texts of the list of hits and the rules that read them back.

// The list's only item when no file holds the word.
QString noDocumentsLine(const QString& word);

// How many files hold the word, as the panel says it beside the list: "1 fisier contine cuvantul",
// "19 fisiere contin cuvantul", "20 de fisiere contin cuvantul" (Romanian puts "de" after a number
// whose last two digits are 00 or 20 to 99: "101 fisiere", "120 de fisiere"). Empty for no file: the
// list's no-documents line says so.
QString hitCountText(int files);

// The boxes' texts when a hit, or the course folder the search walks, cannot be read, and why.
QString unreadableHitText(const QString& name, const QString& why);
QString unreadableCourseText(const QString& folder, const QString& why);

// A hit whose path below the course folder holds ".htm" anywhere opens in the browser; any other
// in the viewer. Where the course lives (a folder named "kurs.htm") changes nothing. Both paths are
// the file system's raw bytes; the hit lies below root, as the search lists it.
bool opensInBrowser(const QByteArray& hit, const QByteArray& root);

// A path's part below root (both raw bytes), or the whole path where it lies elsewhere.
QByteArray pathBelow(const QByteArray& path, const QByteArray& root);

// A file's name as the list shows it: decoded as the viewer decodes text, and every control
// character (a line break in a name included) shown as a visible symbol, so that one item stays
// one line and no name can reorder what the student reads.
QString shownName(const QByteArray& path);

} // namespace velnor
