// The checker on small courses built in a temporary folder: one planted fault of each kind
// with its place, a clean course, routes through the menu, frames, escapes, odd names.

#include "check/coursecheck.h"
#include "check_fixture.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace velnor;
using velnor::test::cleanCourse;
using velnor::test::FixtureTree;

namespace {

// Builds a fresh checker on each call, so two calls in one test are two separate runs over the
// same files. The first option asks for a note for each link that fails on some route, the second
// for the Internet links; the tests pass them by position, as in {true, false}.
CheckReport check(const FixtureTree& tree, CheckOptions options = {}) {
    return CourseCheck(tree.root(), options).run();
}

// Turns the findings into text in the order the report holds them, without sorting, so a test that
// compares these lines checks the order too.
QStringList lines(const CheckReport& report) {
    QStringList out;
    for (const Finding& finding : report.findings) {
        // A finding with no file of its own starts with the program name given here, as in
        // "velnor-check: nota". Decoding as UTF-8 replaces invalid bytes, so a test about a name
        // that is not UTF-8 must look at the finding's own fields instead.
        out << QString::fromUtf8(finding.format(QByteArray(), "velnor-check"));
    }
    return out;
}

// Each finding's place and kind exactly, and a part of its text.
struct Expected {
    const char* where; // "file:line:column: kind" or "file: kind"
    const char* text;
};

// Compares the report with the list position by position: a finding too many, one missing or two
// swapped all fail. A new entry must therefore stand where the report puts it.
void expectFindings(const CheckReport& report, const std::vector<Expected>& expected) {
    const QStringList got = lines(report);
    // Guards the indexing below, since a shorter report would be read past its end. A failed
    // ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_EQ(got.size(), static_cast<qsizetype>(expected.size())) << got.join('\n').toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QString& line = got[static_cast<qsizetype>(i)];
        // The added ": " closes the match right after the kind. An entry of the form "file: kind"
        // thus also proves that the finding carries no line or column.
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(expected[i].where) + QStringLiteral(": ")))
            << line.toStdString() << "\n  expected at " << expected[i].where;
        EXPECT_TRUE(line.contains(QString::fromUtf8(expected[i].text)))
            << line.toStdString() << "\n  expected to hold " << expected[i].text;
    }
}

// The baseline for the other tests: as the untouched course gives no finding, whatever they see
// comes from the files they add, replace or remove.
TEST(CheckCourse, cleanCourse_noFinding) {
    FixtureTree tree;
    cleanCourse(tree);
    const CheckReport report = check(tree);
    EXPECT_TRUE(report.readable);
    EXPECT_EQ(report.pages, 7);
    EXPECT_TRUE(report.findings.empty()) << lines(report).join('\n').toStdString();
}

// Where the course lives changes nothing, even a folder whose name holds every mark.
TEST(CheckCourse, courseFolderNameHoldingMarks_noFinding) {
    FixtureTree tree;
    // The name holds "http", "EXE" and "xsearch", the marks that draw a warning when a page's own
    // name has them. Judging full paths instead of paths inside the course would warn about the
    // pages here.
    const QByteArray folder = "curs http EXE xsearch=a.htm";
    tree.folder(folder);
    cleanCourse(tree, folder);
    // The course is a subfolder of the fixture here, so the checker is built directly; the helper
    // would start at the fixture's root.
    const CheckReport report = CourseCheck(tree.path(folder), {}).run();
    EXPECT_TRUE(report.findings.empty()) << lines(report).join('\n').toStdString();
    EXPECT_EQ(report.pages, 7);
}

// Puts the faults on separate lines of one lesson where it can, so that the line number in a
// finding tells which fault it belongs to.
TEST(CheckCourse, plantedFaults_eachFoundWithItsPlaceAndKind) {
    FixtureTree tree;
    cleanCourse(tree);
    // Links both lessons, so l02.htm is reached from a start page and does not get the warning
    // that orfan.htm gets below.
    tree.file("info/txContents.htm", "<a href=\"lectii/l01.htm\">1</a> <a href=\"lectii/l02.htm\">2</a>\n");
    tree.file("info/lectii/l02.htm", "<title>Greseli</title>\n"
                                     "<a href=\"l99.htm\">lipsa</a>\n"
                                     "<a href=\"nimic.EXE\">program lipsa</a>\n"
                                     "<p><a href=\"notite.txt\">notite</a>\n"
                                     "<a href='mailto:ana@example.org'>posta</a>\n"
                                     "<a href=\"xsearch?w=\">gol</a>\n"
                                     "<a href=\"xsearch?w=zzqq%21\">negasit</a>\n"
                                     "<a href=\"https://example.org/\">Internet</a>\n"
                                     "<a href=\"curs.VLR\">document lipsa</a>\n"
                                     "<a href=\"rau.EXE\">neexecutabil</a>\n"
                                     "<p>Caf\xc3\xa9</p>\n"
                                     "<a href=\"EXEMPLE.htm\">exemple</a>\n");
    // The file exists, yet the link to it fails: "EXE" in the name makes it count as a program.
    // One cause so gives two findings, an error at the link and a warning at the page.
    tree.file("info/lectii/EXEMPLE.htm", "<p>exemple</p>\n");
    tree.file("info/lectii/orfan.htm", "<p>nimeni nu vine aici</p>\n");
    // Mode 0644 has no execute bit. The program is there but cannot be started, which has a
    // different message from the missing nimic.EXE.
    tree.file("progs/rau.EXE", "#!/bin/sh\n", 0644);
    tree.file("info/ReferC/ReferC.htm", "<a href=\"../txBooks.htm\">carti</a>\n");
    // Removing this one page gives three findings: the link from ReferC.htm, the link from
    // txHome.htm and the missing start page of its section. The ASSERT stops the test if the page
    // is still there, as the list below would then be wrong.
    ASSERT_EQ(::remove(tree.path("info/txBooks.htm").constData()), 0);

    const CheckReport report = check(tree);
    expectFindings(report,
                   {
                       {"info/ReferC/ReferC.htm:1:10: eroare", "nu exista: info/txBooks.htm"},
                       {"info/lectii/EXEMPLE.htm:1:1: avertisment", "numele contine \"EXE\""},
                       {"info/lectii/l02.htm:2:10: eroare", "nu exista: info/lectii/l99.htm"},
                       {"info/lectii/l02.htm:3:10: eroare", "\"nimic.EXE\" nu porneste: progs/nimic.EXE nu exista"},
                       {"info/lectii/l02.htm:4:13: avertisment", "\"notite.txt\" fara niciun mesaj"},
                       {"info/lectii/l02.htm:5:10: avertisment", "\"mailto:ana@example.org\" fara niciun mesaj"},
                       {"info/lectii/l02.htm:6:10: avertisment", "nu are niciun cuvant"},
                       {"info/lectii/l02.htm:7:10: avertisment", "cuvantului \"zzqq!\" nu gaseste"},
                       {"info/lectii/l02.htm:9:10: eroare", "nu exista: info/lectii/curs.VLR"},
                       {"info/lectii/l02.htm:10:10: eroare", "progs/rau.EXE nu este un fisier executabil"},
                       {"info/lectii/l02.htm:11:7: avertisment", "nu isi declara codificarea"},
                       {"info/lectii/l02.htm:12:10: eroare", "\"EXEMPLE.htm\" nu porneste"},
                       {"info/lectii/orfan.htm:1:1: avertisment", "nicio pagina de start nu duce"},
                       {"info/txBooks.htm: eroare", "pagina de start a sectiunii \"Literatura\" nu exista"},
                       {"info/txHome.htm:2:10: eroare", "nu exista: info/txBooks.htm"},
                   });
    // Of the 15 findings, 8 are errors and 7 are warnings. A page that is merely unreachable, or a
    // link stopped without a message, does not count as an error.
    EXPECT_EQ(report.count(Finding::Kind::Error), 8);
}

// "Editeaza si ruleaza" links: a source of the course opens; a missing one, one led out of the course
// and a file that is no C/C++ source are each reported with why.
TEST(CheckCourse, editLinks_eachBrokenOneReportedWithWhy) {
    FixtureTree tree;
    cleanCourse(tree);
    // A second temporary folder gives the symbolic link a target that really exists, so the
    // finding can only come from its being outside the course, not from a missing file.
    FixtureTree outside;
    outside.file("secret.c", "int main(void) { return 0; }\n");
    tree.file("progs/ex1.c", "int main(void) { return 0; }\n");
    tree.file("progs/notite.txt", "notite\n");
    // Gives two findings: one at the page's link that asks for this source, and one for the
    // symbolic link itself, under progs.
    tree.link("progs/afara.c", outside.path("secret.c"));
    tree.file("info/lectii/l01.htm", "<a href=\"salut.EXE\">Ruleaza</a> <a href=\"../txContents.htm\">Cuprins</a>\n"
                                     "<a href=\"xedit?f=progs/ex1.c\">Editeaza si ruleaza</a>\n"
                                     "<a href=\"xedit?f=progs/ex9.c\">lipsa</a>\n"
                                     "<a href=\"xedit?f=progs/afara.c\">afara</a>\n"
                                     "<a href=\"xedit?f=progs/notite.txt\">text</a>\n");
    const CheckReport report = check(tree);
    expectFindings(report,
                   {
                       {"info/lectii/l01.htm:3:10: eroare", "nu deschide sursa progs/ex9.c: fisierul nu exista"},
                       {"info/lectii/l01.htm:4:10: eroare", "progs/afara.c: fisierul nu este in folderul cursului"},
                       {"info/lectii/l01.htm:5:10: eroare", "progs/notite.txt: nu este o sursa C sau C++"},
                       {"progs/afara.c: avertisment", "duce in afara folderului cursului"},
                   });
}

TEST(CheckCourse, internetOption_listsEachInternetLink) {
    FixtureTree tree;
    cleanCourse(tree);
    // The link belongs to the clean course, whose plain run reports nothing: the option adds a
    // note and no warning.
    expectFindings(check(tree, {false, true}),
                   {{"info/txBooks.htm:1:10: nota", "legatura Internet: https://isocpp.org/"}});
}

// A program in progs only, on a page that both the tutorial and the archive reach.
TEST(CheckCourse, programInOneRouteOnly_oneClosingNote_routesListEachLink) {
    FixtureTree tree;
    cleanCourse(tree);
    // Together with the archive page below, this gives comun.htm two routes. On the tutorial's
    // route its program is looked for in progs, on the archive's in qz417.
    tree.file("info/txContents.htm", "<a href=\"lectii/l01.htm\">1</a> <a href=\"comun.htm\">comun</a>\n");
    tree.file("qz417/txArchQZ417.htm", "<a href=\"p1.EXE\">p1</a>\n<a href=\"../info/comun.htm\">comun</a>\n");
    // The same program is linked twice on one line because links are counted, not programs. The
    // first link takes 27 characters and a space follows; nine more lead to the second value, at
    // column 38.
    tree.file("info/comun.htm", "<a href=\"doar.EXE\">doar</a> <a href=\"doar.EXE\">iar</a>\n");
    tree.file("progs/doar.EXE", "#!/bin/sh\n", 0755);

    const CheckReport plain = check(tree);
    // Without the routes option the two links are summed up in a single note that belongs to no
    // file. It is no error, since the program does start on the other route.
    expectFindings(plain, {{"velnor-check: nota", "2 legaturi la programe arata mesajul de program lipsa dupa meniul "
                                                  "Arhiva QZ-417, cand programul nu este in qz417"}});
    EXPECT_EQ(plain.count(Finding::Kind::Error), 0);

    // With the option each link gets its own note, placed before the closing one, which stays. The
    // route is written from the menu item through the pages in between to the page that holds the
    // link.
    expectFindings(
        check(tree, {true, false}),
        {{"info/comun.htm:1:10: nota",
          "qz417/doar.EXE nu exista pe drumul meniul Arhiva QZ-417 > qz417/txArchQZ417.htm > info/comun.htm"},
         {"info/comun.htm:1:38: nota", "qz417/doar.EXE nu exista pe drumul meniul Arhiva QZ-417"},
         {"velnor-check: nota", "2 legaturi la programe"}});
}

// The home item keeps the folder: after the archive, the home page's programs come from qz417.
TEST(CheckCourse, homeKeepsTheArchiveFolder_routeNamesBothMenuItems) {
    FixtureTree tree;
    cleanCourse(tree);
    // The program exists in progs only, so this page works when opened first. It fails only when
    // the archive was visited before, and that is why the route must name both menu items.
    tree.file("info/txHome.htm", "<a href=\"txBooks.htm\">Carti</a> <a href=\"acasa.EXE\">p</a>\n");
    tree.file("progs/acasa.EXE", "#!/bin/sh\n", 0755);
    expectFindings(check(tree, {true, false}),
                   {{"info/txHome.htm:1:42: nota",
                     "qz417/acasa.EXE nu exista pe drumul meniul Arhiva QZ-417 > meniul Velnor > info/txHome.htm"},
                    {"velnor-check: nota", "1 legatura la programe"}});
}

TEST(CheckCourse, pageReachedOnlyThroughAFrame_isReached) {
    FixtureTree tree;
    cleanCourse(tree);
    // Two levels of frames, an inline frame and then a frameset, lead to in_cadru.htm, and no
    // ordinary link does. If frame sources were not followed, both inner pages would be reported
    // as unreachable.
    tree.file("info/txBooks.htm", "<iframe src=\"cadru.htm\"></iframe>\n");
    tree.file("info/cadru.htm", "<frameset><frame src=\"lectii/in_cadru.htm\"></frameset>\n");
    tree.file("info/lectii/in_cadru.htm", "<p>in cadru</p>\n");
    const CheckReport report = check(tree);
    EXPECT_TRUE(report.findings.empty()) << lines(report).join('\n').toStdString();
}

// Only the student starts programs and searches: a frame that would is stopped.
TEST(CheckCourse, frameSourceProgramOrSearch_stoppedWithAWarning) {
    FixtureTree tree;
    cleanCourse(tree);
    tree.file("info/txBooks.htm", "<iframe src=\"salut.EXE\"></iframe>\n<iframe src=\"xsearch?w=salut\"></iframe>\n"
                                  "<iframe src=\"notite.txt\"></iframe>\n");
    // The program is present and executable, so its warning can only come from the link being a
    // frame's source.
    tree.file("progs/salut.EXE", "#!/bin/sh\n", 0755);
    expectFindings(check(tree),
                   {
                       {"info/txBooks.htm:1:14: avertisment",
                        "\"salut.EXE\" fara niciun mesaj: sursa unui cadru nu poate porni un program"},
                       {"info/txBooks.htm:2:14: avertisment",
                        "\"xsearch?w=salut\" fara niciun mesaj: sursa unui cadru nu poate porni"},
                       {"info/txBooks.htm:3:14: avertisment", "\"notite.txt\" fara niciun mesaj: nu este o "
                                                              "pagina (.htm)"},
                   });
}

TEST(CheckCourse, escapesAndDotDot_resolvedAsTheBrowserDoes) {
    FixtureTree tree;
    cleanCourse(tree);
    tree.file("info/txBooks.htm", "<a href=\"lectii/../a%20b.htm\">1</a>\n"
                                  "<a href=\"./lectii/..\\c.htm#sus\">2</a>\n"
                                  "<a href=\"%C3%A9t%C3%A9.htm?x=1\">3</a>\n"
                                  "<a href=\"&#x64;&amp;e.htm\">4</a>\n"
                                  "<a href=\"../info/lectii/../../info/f.htm\">5</a>\n"
                                  "<a href=\"lectii/../../../afara.htm\">6</a>\n"
                                  "<a href=\"a%2520b.htm\">7</a>\n");
    tree.file("info/a b.htm", "<p>a</p>\n");
    tree.file("info/c.htm", "<p>c</p>\n");
    tree.file("info/\xc3\xa9t\xc3\xa9.htm", "<p>ete</p>\n");
    tree.file("info/d&e.htm", "<p>d</p>\n");
    tree.file("info/f.htm", "<p>f</p>\n");
    expectFindings(check(tree), {
                                    {"info/txBooks.htm:6:10: avertisment", "in afara folderului cursului"},
                                    {"info/txBooks.htm:7:10: eroare", "nu exista: info/a%20b.htm"},
                                });
}

TEST(CheckCourse, nameNotUtf8_foundLinkedAndReportedWithItsOwnBytes) {
    FixtureTree tree;
    cleanCourse(tree);
    // The escape stands for the single byte E9, which is not valid UTF-8 alone. The link must
    // reach the file by that raw byte; otherwise there would be a missing file and an unreachable
    // page as well.
    tree.file("info/txBooks.htm", "<a href=\"caf%E9.htm\">cafe</a>\n");
    tree.file("info/caf\xe9.htm", "<p>Caf\xe9</p>\n");
    const CheckReport report = check(tree);
    // Must hold before findings[0] is read, as an empty report has no first element.
    ASSERT_EQ(report.findings.size(), 1u) << lines(report).join('\n').toStdString();
    // Compared as bytes, because the text form of the report would have replaced E9 and could not
    // show that the name was kept.
    EXPECT_EQ(report.findings[0].file, QByteArray("info/caf\xe9.htm"));
    EXPECT_EQ(report.findings[0].line, 1);
    EXPECT_EQ(report.findings[0].column, 7);
    EXPECT_TRUE(report.findings[0].text.contains(QStringLiteral("codificarea")));
}

// A page that is not UTF-8 sends a search word in its own encoding, as the browser does.
TEST(CheckCourse, searchWordInAPageNotUtf8_searchedInThePagesBytes) {
    FixtureTree tree;
    cleanCourse(tree);
    tree.file("info/txBooks.htm",
              "<meta charset=\"windows-1252\"><p>Caf\xe9</p>\n<a href=\"xsearch?w=caf&#xe9;\">1</a>\n"
              "<a href=\"xsearch?w=ceai&#xe9;\">2</a>\n");
    // Holds the word with the byte E9. Sent as UTF-8 the letter would be the two bytes C3 A9 and
    // "café" would not be found; as it is, only the second search fails.
    tree.file("progs/bauturi.c", "/* caf\xe9 */\n");
    expectFindings(check(tree), {{"info/txBooks.htm:3:10: avertisment", "cuvantului \"ceai\u00e9\" nu gaseste"}});
}

// Names that the link rules take for something else, wherever the course is.
TEST(CheckCourse, pageNamesHoldingAMark_warned) {
    // Each name holds one mark. The last is a document instead of a page, to show that the rule
    // covers those too.
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"EXEMPLE.htm", "numele contine \"EXE\": Velnor il ia drept legatura la un program"},
        {"xsearch_vechi.htm", "numele contine \"xsearch\": Velnor il ia drept o cautare"},
        {"http_note.htm", "numele contine \"http\": Velnor il ia drept o adresa Internet"},
        {"carte_http.VLR", "numele contine \"http\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new course for each name, so that one case's file cannot add findings to the next.
        FixtureTree tree;
        cleanCourse(tree);
        tree.file(QByteArray("info/") + c.name, "<p>x</p>\n");
        const CheckReport report = check(tree);
        bool found = false;
        for (const Finding& finding : report.findings) {
            found =
                found || (finding.file == QByteArray("info/") + c.name && finding.line == 1 &&
                          finding.kind == Finding::Kind::Warning && finding.text.contains(QString::fromUtf8(c.says)));
        }
        EXPECT_TRUE(found) << lines(report).join('\n').toStdString();
    }
}

TEST(CheckCourse, searchForm_sentToTheSearch_itsWordNotJudged) {
    FixtureTree tree;
    cleanCourse(tree);
    // The first action holds "xsearch" and goes to the search although it ends like a page, so no
    // such file is looked for. Its word is typed in later and cannot be checked here. The second
    // form shows that other actions are judged as links are.
    tree.file("info/txSearch.htm", "<form action=\"xsearch.htm\" method=\"get\"><input name=\"w\"></form>\n"
                                   "<form action=\"notite.txt\"><input name=\"w\"></form>\n");
    expectFindings(check(tree), {{"info/txSearch.htm:2:15: avertisment", "\"notite.txt\" fara niciun mesaj"}});
}

TEST(CheckCourse, linksLeavingTheCourse_warnedEach_notReadAsPages_fileChoosersWarned) {
    FixtureTree tree;
    FixtureTree outside;
    cleanCourse(tree);
    // Its broken link is a trap: if the checker read this page through the symbolic link, one more
    // error would appear.
    outside.file("pagina.htm", "<a href=\"lipsa.htm\">lipsa</a>\n");
    tree.file("info/lectie.htm", "<p>lectie</p>\n");
    tree.link("info/alias.htm", "lectie.htm");
    tree.link("info/pw.htm", "/etc/passwd");
    tree.link("info/etclink", "/etc");
    // The target does not exist, and the finding still says that the link leads out of the course,
    // not that a file is missing.
    tree.link("info/dang", "/velnor-nu-exista/x.htm");
    tree.link("info/afara.htm", outside.path("pagina.htm"));
    // Points back to the course folder itself. That is inside, so no finding is expected, but a
    // folder walk that followed it would come round to progs again.
    tree.link("progs/sus", "..");
    tree.file("info/txBooks.htm", "<a href=\"alias.htm\">alias</a> <a href=\"lectie.htm\">lectie</a>\n"
                                  "<a href=\"pw.htm\">parole</a>\n"
                                  "<p><input type=file name=f></p>\n"
                                  "<INPUT TYPE=\"File\"> <input type=\"text\">\n"
                                  "<a href=\"etclink/hostname\">gazda</a>\n");
    const CheckReport report = check(tree);
    const char* const chooser = "Velnor nu ofera alegerea fisierelor";
    const char* const stopped = "fara niciun mesaj: printr-o legatura simbolica, duce in afara folderului cursului";
    expectFindings(
        report,
        {
            {"info/afara.htm: avertisment", "duce in afara folderului cursului: Velnor nu o urmeaza"},
            {"info/dang: avertisment", "legatura simbolica spre \"/velnor-nu-exista/x.htm\" duce in afara folderului"},
            {"info/etclink: avertisment", "legatura simbolica spre \"/etc\" duce in afara"},
            {"info/pw.htm: avertisment", "legatura simbolica spre \"/etc/passwd\" duce in afara"},
            {"info/txBooks.htm:2:10: avertisment", stopped},
            {"info/txBooks.htm:3:16: avertisment", chooser},
            {"info/txBooks.htm:4:14: avertisment", chooser},
            {"info/txBooks.htm:5:10: avertisment", stopped},
        });
    // The pages that a link leads out to are not read as the course's; one that stays in is.
    EXPECT_EQ(report.pages, 9);
}

// What pages and style sheets load: missing inside the course an error, out of it a warning; a
// style sheet's url() against the style sheet, a page's against the page and its base; Internet
// resources only with --internet.
TEST(CheckCourse, resources_missingAnError_outsideAWarning_eachResolvedAgainstItsOwnFile) {
    FixtureTree tree;
    FixtureTree outside;
    cleanCourse(tree);
    outside.file("poza.png", "png");
    for (const char* folder : {"info/css", "info/img", "info/img/dosar", "info/lectii/img"}) {
        tree.folder(folder);
    }
    // Seen from info/css/, "../img/fundal.png" is there and "lipsa.png" is not. The import is the
    // only way to baza.css, so the finding in that file proves that imports are followed.
    tree.file("info/css/stil.css", "@import \"baza.css\";\nbody { background: url(../img/fundal.png) }\n"
                                   "h1 { background: url(lipsa.png) }\n");
    tree.file("info/css/baza.css", "@font-face { src: url('../fonturi/lipsa.ttf') }\n");
    tree.file("info/img/fundal.png", "png");
    tree.file("info/lectii/img/poza.png", "png");
    tree.link("info/img/afara.png", outside.path("poza.png"));
    tree.file("info/txBooks.htm", "<base href=\"lectii/\"><link rel=\"stylesheet\" href=\"../css/stil.css\">\n"
                                  "<img src=\"img/poza.png\"> <img src=\"img/nu.png\">\n"
                                  "<img src=\"../img/afara.png\"><img src=\"../../../x.png\">\n"
                                  "<p style=\"background: url(../img/dosar)\"><script src=\"https://example.org/s.js\">"
                                  "</script>\n");
    // The same style sheet from a second page is read once.
    tree.file("info/txSearch.htm", "<link rel=stylesheet href=\"css/stil.css\"><a href=\"xsearch?w=salut\">s</a>\n");
    const std::vector<Expected> findings = {
        {"info/css/baza.css:1:24: eroare", "resursa url() nu exista: info/fonturi/lipsa.ttf"},
        {"info/css/stil.css:3:22: eroare", "resursa url() nu exista: info/css/lipsa.png"},
        {"info/img/afara.png: avertisment", "legatura simbolica spre"},
        {"info/txBooks.htm:2:36: eroare", "resursa <img src> nu exista: info/lectii/img/nu.png"},
        {"info/txBooks.htm:3:11: avertisment",
         "resursa <img src> \"../img/afara.png\", printr-o legatura simbolica, duce in afara folderului"},
        {"info/txBooks.htm:3:39: avertisment", "resursa <img src> \"../../../x.png\" este in afara folderului"},
        {"info/txBooks.htm:4:27: eroare", "resursa url() nu este un fisier obisnuit: info/img/dosar"},
    };
    expectFindings(check(tree), findings);
    std::vector<Expected> withInternet = findings;
    withInternet.push_back({"info/txBooks.htm:4:55: nota", "resursa Internet <script src>: https://example.org/s.js"});
    expectFindings(check(tree, {false, true}), withInternet);
}

// A base element counts for every link of its page, those before it too, as the browser takes it.
TEST(CheckCourse, baseAfterTheLinks_appliesToThemToo) {
    FixtureTree tree;
    cleanCourse(tree);
    tree.file("info/txBooks.htm", "<a href=\"l01.htm\">1</a>\n<a href=\"nu.htm\">2</a>\n<base href=\"lectii/\">\n");
    expectFindings(check(tree), {{"info/txBooks.htm:2:10: eroare", "nu exista: info/lectii/nu.htm"}});
}

// A page without a declared charset is read in windows-1250, one that declares its charset in
// that: the links go where the browser takes them.
TEST(CheckCourse, pagesNotUtf8_linksReadInTheirEncoding) {
    FixtureTree tree;
    cleanCourse(tree);
    // The byte BA is "ş" in windows-1250, so the first link leads to the file whose name is
    // written in UTF-8 below. The literal is split after each such byte because a hexadecimal
    // escape would otherwise take in the "e" or "a" that follows.
    tree.file("info/txBooks.htm", "<p>Afi\xba"
                                  "eaz\xe3</p>\n<a href=\"\xba"
                                  "a.htm\">1</a>\n"
                                  "<a href=\"doi.htm\">2</a>\n");
    // The byte A5 is "Ľ" in the declared iso-8859-2 but "Ą" in windows-1250. Only the right
    // encoding finds the page created below, and the declaration spares this page the warning that
    // the first one gets.
    tree.file("info/doi.htm", "<meta charset=\"iso-8859-2\"><a href=\"\xa5.htm\">3</a>\n");
    tree.file("info/\xc5\x9f"
              "a.htm",
              "<p>a</p>\n");
    tree.file("info/\xc4\xbd.htm", "<p>b</p>\n");
    expectFindings(check(tree), {{"info/txBooks.htm:1:7: avertisment", "nu isi declara codificarea"}});
}

// A FIFO or socket named as a page or document is named, never opened.
TEST(CheckCourse, specialFilesNamedAsPages_errorsNeverOpened) {
    FixtureTree tree;
    cleanCourse(tree);
    // Opening a FIFO for reading normally waits for a writer, and there is none here: a checker
    // that opened it would hang instead of failing.
    ASSERT_EQ(::mkfifo(tree.path("info/coada.htm").constData(), 0644), 0);
    ASSERT_EQ(::mkfifo(tree.path("info/carte.VLR").constData(), 0644), 0);
    tree.file("info/txBooks.htm", "<a href=\"coada.htm\">coada</a>\n");
    const CheckReport report = check(tree);
    expectFindings(report,
                   {{"info/carte.VLR: eroare", "documentul nu este un fisier obisnuit (FIFO)"},
                    {"info/coada.htm: eroare", "pagina nu este un fisier obisnuit (FIFO): Velnor nu il deschide"},
                    {"info/txBooks.htm:1:10: eroare", "legatura duce la un fisier special (FIFO)"}});
    // The FIFO ends in .htm but is not counted as a page.
    EXPECT_EQ(report.pages, 7);
}

TEST(CheckCourse, missingFolder_notReadable) {
    FixtureTree tree;
    // The path is inside an existing temporary folder but was not created, so the run has to
    // report the problem through the report's own fields, not as a finding.
    const CheckReport report = CourseCheck(tree.path("nu_exista"), {}).run();
    EXPECT_FALSE(report.readable);
    EXPECT_EQ(report.folderProblem, QStringLiteral("nu exista"));
}

// A UTF-16 page is read by its byte order mark: its links checked at their places, its encoding
// declared by the mark.
TEST(CheckCourse, utf16Page_linksCheckedAtTheirPlaces) {
    FixtureTree tree;
    cleanCourse(tree);
    tree.file("info/\xc8\x99"
              "a.htm",
              "<p>a</p>\n");
    const QString page = QStringLiteral("<p>\u0219</p>\n<a href=\"\u0219a.htm\">1</a> <a href=\"lipsa.htm\">2</a>\n");
    // FF FE is the mark of little-endian UTF-16, so the loop has to write the low byte of each
    // unit before the high one.
    QByteArray bytes("\xff\xfe");
    for (const QChar c : page) {
        bytes += static_cast<char>(c.unicode() & 0xFF);
        bytes += static_cast<char>(c.unicode() >> 8);
    }
    tree.file("info/txBooks.htm", bytes);
    // Column 33 counts characters: 23 for the first link and the space after it, then nine up to
    // the value. Counted in bytes, the place would be about twice as far.
    expectFindings(check(tree),
                   {{"info/txBooks.htm:2:33: eroare", "legatura duce la un fisier care nu exista: info/lipsa.htm"}});
}

// A meta charset past the first 1,024 bytes, after a tag that a head cannot hold, is not the
// browser's: the page is read as it declares nothing, and the meta is named.
TEST(CheckCourse, lateMetaCharset_pageReadAsTheBrowserReadsIt_metaNamed) {
    FixtureTree tree;
    cleanCourse(tree);
    tree.file("info/\xc5\x9f"
              "a.htm",
              "<p>a</p>\n");
    // The filler puts the meta beyond byte 1,100. The byte BA in the link is "ş" only if the page
    // is read in windows-1250; read as UTF-8, it would be invalid and the link would miss the page
    // created above.
    tree.file("info/txBooks.htm", "<body><p>" + QByteArray(1100, 'x') +
                                      "</p>\n<meta charset=\"utf-8\"><a href=\"\xba"
                                      "a.htm\">1</a>\n");
    expectFindings(check(tree), {{"info/txBooks.htm:2:1: avertisment", "isi declara codificarea prea tarziu"}});
}

// A NUL in a link's value is U+FFFD to the browser, which then finds no such file; a NUL asked
// for by its escape is stopped. No control character reaches the report raw.
TEST(CheckCourse, controlCharacters_judgedAsVelnorDoes_writtenVisibly) {
    FixtureTree tree;
    cleanCourse(tree);
    // The length 24 is given because the literal holds a NUL, where the constructor would
    // otherwise stop: 9 characters up to the value, 7 in it and 8 after it.
    tree.file("info/txBooks.htm", QByteArray("<a href=\"a\0b.htm\">1</a>\n", 24) +
                                      "<a href=\"c%00d.htm\">2</a>\n<a href=\"\x1b[31me.htm\">3</a>\n");
    // A line feed in the name of a page that nothing links to: the name has to appear in the
    // report as "\x0a", or one finding would spread over two lines.
    tree.file("info/x\ny.htm", "<p>x</p>\n");
    const CheckReport report = check(tree);
    expectFindings(
        report, {
                    {"info/txBooks.htm:1:10: eroare", "legatura duce la un fisier care nu exista: info/a\xef\xbf\xbd"
                                                      "b.htm"},
                    {"info/txBooks.htm:2:10: avertisment",
                     "Velnor opreste legatura \"c%00d.htm\" fara niciun mesaj: adresa cere in numele "
                     "fisierului caracterul NUL"},
                    {"info/txBooks.htm:3:10: eroare", "legatura duce la un fisier care nu exista: info/\\x1b[31me.htm"},
                    {"info/x\\x0ay.htm:1:1: avertisment", "nicio pagina de start nu duce"},
                });
    // Goes over the whole report, since the list above compares only a part of each message.
    for (const QString& line : lines(report)) {
        EXPECT_FALSE(std::any_of(line.begin(), line.end(), [](QChar c) { return c.unicode() < 0x20; }))
            << line.toStdString();
    }
}

// A loop of symbolic links leads nowhere: neither inside nor outside the course.
TEST(CheckCourse, linkLoop_reportedAsALoop) {
    FixtureTree tree;
    cleanCourse(tree);
    // Covers a loop of two links and, with sine.png, a link to itself. Following either without a
    // limit would not end.
    tree.link("info/cerc.htm", "cerc2.htm");
    tree.link("info/cerc2.htm", "cerc.htm");
    tree.link("info/sine.png", "sine.png");
    tree.file("info/txBooks.htm", "<a href=\"cerc.htm\">1</a>\n<img src=\"sine.png\">\n");
    const char* const loop = "nu duce la niciun fisier: legaturile simbolice formeaza un cerc: Velnor nu o urmeaza";
    // Each symbolic link is reported once by itself, and again where a page uses it. The image in
    // a loop is a warning, unlike a resource that is simply missing, which is an error.
    expectFindings(
        check(tree),
        {
            {"info/cerc.htm: avertisment", loop},
            {"info/cerc2.htm: avertisment", loop},
            {"info/sine.png: avertisment", loop},
            {"info/txBooks.htm:1:10: avertisment",
             "Velnor opreste legatura \"cerc.htm\" fara niciun mesaj: legaturile simbolice formeaza un cerc"},
            {"info/txBooks.htm:2:11: avertisment",
             "resursa <img src> \"sine.png\" nu duce la niciun fisier (legaturile simbolice formeaza un "
             "cerc): Velnor nu o incarca"},
        });
}

} // namespace
