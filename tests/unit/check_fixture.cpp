/*
 * Writes a small course on which the checker has nothing to report, so that a test can plant its
 * own fault by adding a file or writing over one. Folders come first, then pages, then programs,
 * all under one prefix: with "x" the home page is x/info/txHome.htm.
 */
#include "check_fixture.h"

namespace velnor::test {

void cleanCourse(FixtureTree& tree, const QByteArray& under) {
    const QByteArray at = under.isEmpty() ? QByteArray() : under + '/';
    for (const char* folder : {"info", "info/ReferC", "info/lectii", "progs", "qz417"}) {
        tree.folder(at + folder);
    }
    tree.file(at + "info/txHome.htm", "<h1>Curs</h1>\n<a href=\"txBooks.htm\">Carti</a>\n");
    tree.file(at + "info/txContents.htm", "<a href=\"lectii/l01.htm\">Lectia 1</a>\n");
    tree.file(at + "info/lectii/l01.htm",
              "<p>salut</p>\n<a href=\"salut.EXE\">Ruleaza</a>\n<a href=\"../txContents.htm\">"
              "Cuprins</a>\n");
    tree.file(at + "info/ReferC/ReferC.htm", "<a href=\"../txHome.htm\">Acasa</a>\n");
    tree.file(at + "info/txBooks.htm", "<a href=\"https://isocpp.org/\">isocpp</a>\n");
    tree.file(at + "info/txSearch.htm", "<a href=\"xsearch?w=salut\">salut</a>\n");
    tree.file(at + "qz417/txArchQZ417.htm", "<a href=\"p1.EXE\">p1</a>\n");
    tree.file(at + "progs/salut.EXE", "#!/bin/sh\n", 0755);
    // Without this second copy, the lesson's link would lack its program after the archive.
    tree.file(at + "qz417/salut.EXE", "#!/bin/sh\n", 0755);
    tree.file(at + "qz417/p1.EXE", "#!/bin/sh\n", 0755);
}

} // namespace velnor::test
