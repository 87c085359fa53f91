#pragma once

// Helpers shared by the search and viewer tests: a course in a fixture tree and the window opened
// on it, with the list of hits read back as the user sees it.

#include "unit/search_fixture.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace velnor {
class TfMain;
}

namespace velnor::guitest {

// A course folder inside a fixture tree. Its name holds a space, "#" and a non-ASCII letter, so
// every hit path does too; files may have names that are not valid UTF-8.
class SearchCourse final {
public:
    SearchCourse();

    // The course folder as raw bytes, and decoded as BaseFolder holds it.
    QByteArray root() const { return m_tree.path(s_name); }
    QString rootPath() const;
    QByteArray path(const QByteArray& relative) const { return root() + '/' + relative; }

    // Writes a file below the course folder, making the folders it needs.
    void write(const QByteArray& relative, const QByteArray& contents);
    test::FixtureTree& tree() { return m_tree; }
    // A path below the course folder as the fixture tree names it.
    static QByteArray inTree(const QByteArray& relative) { return s_name + '/' + relative; }

private:
    static const QByteArray s_name;
    test::FixtureTree m_tree;
};

// Where the window of a suite opens on it (WindowSuite): the course folder.
inline QString courseFolderOf(const SearchCourse& course) {
    return course.rootPath();
}

// The items of the list of hits, top to bottom.
QStringList listTexts();
// Raw paths as the list shows them.
QStringList shownPaths(const QList<QByteArray>& paths);
// Types a word into the search box and runs "Cauta", as the search link does, and waits until the
// search has ended.
void searchFor(const QString& word);
// Selects the item with this text; false when there is none.
bool select(const QString& text);

} // namespace velnor::guitest
