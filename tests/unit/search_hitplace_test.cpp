// Where the word stands in each hit, as the search reports it: a page's title, the line of the first
// match with the match in it, the lines around it; all from what the search read.
#include "search/hitplace.h"
#include "search/treesearch.h"
#include "unit/search_fixture.h"

#include <gtest/gtest.h>
#include <map>

using namespace velnor;
using namespace velnor::test;

namespace {

// One file, the search run on it and the place expected for its single hit.
struct PlaceCase {
    const char* name;
    // The extension matters: a title is expected from .htm files, while a.c yields none although
    // it holds a title element.
    QByteArray file;
    QByteArray content;
    QByteArray word;
    bool caseSensitive;
    QString title;
    // White space at the line's ends is gone, so "\tint printf;" is expected as "int printf;".
    QString line;
    QString match; // line.mid(matchAt, matchLength)
    // In file order, the nearest line last, and no more than two: the titleInTheHead row has a
    // third line above its match that is left out.
    QStringList before;
    QStringList after;
};

QList<PlaceCase> placeCases() {
    // The text between the x and y runs is 18 characters: a space, the 6 of the match and 11 after
    // it. The expected window below is built from these numbers.
    const QByteArray longLine = QByteArray(1 << 20, 'x') + " printf(\"%d\", n); " + QByteArray(5000, 'y') + "\n";
    // The 200000 z characters put the match far behind the title, which must still be known when
    // the match is found.
    const QByteArray farMatch = "<html><head><title>Lectia 9</title></head><body>\n" + QByteArray(200000, 'z') +
                                "\n<p>unu</p>\n<p>folositi printf aici</p>\n";
    // The line is cut to 96 characters before the match and 192 after it, with dots at both cut
    // ends. Before it stand 95 x and the space; after it, the 11 characters and 181 y.
    const QString elided = QStringLiteral("...") + QString(96 - 1, QLatin1Char('x')) +
                           QStringLiteral(" printf(\"%d\", n); ") + QString(192 - 11, QLatin1Char('y')) +
                           QStringLiteral("...");
    // Where a letter would extend the hex escape before it, it is written as an escape too: \x61
    // for a, \x63 for c. The file's final line break adds no empty line to those after the match.
    return {
        {"titleAfterTheMatch",
         "l06.htm",
         "<html><head><meta name=\"keywords\" content=\"printf\">\n<title>Lectia 6. Pointeri &amp;\n  referinte</title>"
         "</head><body><p>x</p></body></html>\n",
         "printf",
         true,
         QStringLiteral("Lectia 6. Pointeri & referinte"),
         QStringLiteral("<html><head><meta name=\"keywords\" content=\"printf\">"),
         QStringLiteral("printf"),
         {},
         {QStringLiteral("<title>Lectia 6. Pointeri &amp;"),
          QStringLiteral("referinte</title></head><body><p>x</p></body></html>")}},
        {"titleInTheHead_matchPastTheFirstRead",
         "l09.htm",
         farMatch,
         "printf",
         true,
         QStringLiteral("Lectia 9"),
         QStringLiteral("<p>folositi printf aici</p>"),
         QStringLiteral("printf"),
         {QString(160, QLatin1Char('z')) + QStringLiteral("..."), QStringLiteral("<p>unu</p>")},
         {}},
        {"pageWithoutTitle",
         "fara.htm",
         "<p>\n\tint printf;\n</p>\n",
         "printf",
         true,
         QString(),
         QStringLiteral("int printf;"),
         QStringLiteral("printf"),
         {QStringLiteral("<p>")},
         {QStringLiteral("</p>")}},
        {"sourceHasNoTitle",
         "a.c",
         "// <title>nu</title>\nprintf(\"da\");\n",
         "printf",
         true,
         QString(),
         QStringLiteral("printf(\"da\");"),
         QStringLiteral("printf"),
         {QStringLiteral("// <title>nu</title>")},
         {}},
        {"matchInAMebibyteLine",
         "lung.c",
         longLine,
         "printf",
         true,
         QString(),
         elided,
         QStringLiteral("printf"),
         {},
         {}},
        {"windows1250Text",
         "vechi.c",
         "// \xfe\x61r\xe3 \xbai printf\r\nalta\r\n",
         "printf",
         true,
         QString(),
         QStringLiteral("// ţară şi printf"),
         QStringLiteral("printf"),
         {},
         {QStringLiteral("alta")}},
        {"windows1250Word_eitherCase",
         "vechi2.c",
         "int \xaa\x63oala;\n",
         "\xc5\x9f\x63oala",
         false,
         QString(),
         QStringLiteral("int Şcoala;"),
         QStringLiteral("Şcoala"),
         {},
         {}},
        {"matchOnTheLastByte",
         "ultim.c",
         "unu\ndoi\nint printf",
         "printf",
         true,
         QString(),
         QStringLiteral("int printf"),
         QStringLiteral("printf"),
         {QStringLiteral("unu"), QStringLiteral("doi")},
         {}},
        {"eitherCase_fileSpellingShown",
         "mare.c",
         "PrintF(x);\n",
         "printf",
         false,
         QString(),
         QStringLiteral("PrintF(x);"),
         QStringLiteral("PrintF"),
         {},
         {}},
    };
}

} // namespace

TEST(HitPlace, fixtureCourse_titleLineAndLinesAround_fromWhatTheSearchRead) {
    for (const PlaceCase& c : placeCases()) {
        SCOPED_TRACE(c.name);
        FixtureTree tree;
        tree.file(c.file, c.content);
        TreeSearch search(tree.root(), c.word);
        search.setCaseSensitive(c.caseSensitive);
        RecordingSink sink;
        search.run(sink);
        // Stops the test here on a wrong count, since places[0] is read next.
        ASSERT_EQ(sink.result.places.size(), 1);
        const HitPlace& place = sink.result.places[0];
        EXPECT_EQ(place.title, c.title);
        EXPECT_EQ(place.line, c.line);
        // The offsets count characters of the shown line, not bytes of the file: in the mebibyte
        // case the match starts at 99, after three dots, 95 x and a space.
        EXPECT_EQ(place.line.mid(place.matchAt, place.matchLength), c.match);
        EXPECT_EQ(place.before, c.before);
        EXPECT_EQ(place.after, c.after);
        // What the search read: the mebibyte line is not read twice for its place.
        EXPECT_LE(search.stats().bytesRead, qint64(c.content.size()));
    }
}

TEST(HitPlace, pageTitle_onlyAWholeTitleElement) {
    // The tag matches in capitals and with attributes, and numeric references are decoded in both
    // forms: &#32; is a space and &#x64; is "d".
    EXPECT_EQ(pageTitle("<TITLE lang=ro>Unu&#32;&#x64;oi</TITLE>"), QStringLiteral("Unu doi"));
    EXPECT_EQ(pageTitle("<title>fara sfarsit"), QString());
    EXPECT_EQ(pageTitle("<titlex>nu</titlex>"), QString());
    // An unknown reference stays as written, while the known ones around it are decoded.
    EXPECT_EQ(pageTitle("<title>a &bogus; b &lt;c&gt;</title>"), QStringLiteral("a &bogus; b <c>"));
}

// A hit goes out once every file before it is known, not at the end: with one thread the first
// folder's hit is reported before the sub-folder's files are read.
TEST(HitPlace, hitReported_beforeTheLaterFilesAreRead) {
    FixtureTree tree;
    tree.file("a.c", "cuvant\n");
    tree.folder("sub");
    tree.file("sub/b.c", "cuvant\n");
    TreeSearch search(tree.root(), "cuvant");
    // More threads could open sub/b.c before a.c is reported, and the result would then depend on
    // timing.
    search.setThreadCount(0);
    RecordingSink sink;
    QList<QByteArray> reportedBeforeB;
    // The callback gets the path just before the file is opened, so copying the sink's hits here
    // shows what had been reported by then.
    search.setBeforeOpen([&](const QByteArray& path) {
        if (path.endsWith("sub/b.c")) {
            reportedBeforeB = sink.result.hits;
        }
    });
    search.run(sink);
    EXPECT_EQ(reportedBeforeB, QList<QByteArray>{tree.path("a.c")});
    EXPECT_EQ(sink.result.hits, (QList<QByteArray>{tree.path("a.c"), tree.path("sub/b.c")}));
}

// "Doar textul paginilor": pages matched on the text a reader sees (the word split by markup found,
// a link's own address not), other files on their bytes; the place is taken from the shown text.
TEST(HitPlace, pageTextOnly_pagesOnShownText_otherFilesOnTheirBytes) {
    FixtureTree tree;
    // The markup splits the word after "std::", so these bytes never hold it whole. The line break
    // inside the paragraph must come out as a single space.
    tree.file("a.htm", "<html><head><title>Vector</title></head>\n<body><p>O clasa: std::<span class=\"me2\">vector"
                       "</span>&lt;int&gt;\n tine elemente.</p></body></html>\n");
    // The word stands only in the link's address; the reader sees just "cauta".
    tree.file("b.htm", "<p><a href=\"cauta?cuvant=std::vector\">cauta</a></p>\n");
    tree.file("c.c", "// <b>std::vector</b>\n");
    tree.file("d.htm", "<p>Std::Vector</p>\n");
    // Each call runs a new search over the same tree, so the settings of one cannot affect the
    // next.
    const auto hitsFor = [&](bool pageTextOnly, bool caseSensitive) {
        TreeSearch search(tree.root(), "std::vector");
        search.setPageTextOnly(pageTextOnly);
        search.setCaseSensitive(caseSensitive);
        RecordingSink sink;
        search.run(sink);
        std::map<QByteArray, HitPlace> hits;
        for (int i = 0; i < sink.result.hits.size(); ++i) {
            // Hits and places are filled in step, so one index serves both. The key is the path
            // without the root and its slash.
            hits[sink.result.hits[i].mid(tree.root().size() + 1)] = sink.result.places[i];
        }
        return hits;
    };
    // On bytes a.htm is missed because of its markup and d.htm because of its capitals.
    const std::map<QByteArray, HitPlace> bytes = hitsFor(false, true);
    EXPECT_EQ(bytes.size(), 2u);
    EXPECT_EQ(bytes.count("b.htm"), 1u);
    EXPECT_EQ(bytes.count("c.c"), 1u);

    // On shown text a.htm comes in and b.htm drops out, so the size is again 2 and only the names
    // tell the two searches apart.
    const std::map<QByteArray, HitPlace> shown = hitsFor(true, true);
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_EQ(shown.count("a.htm"), 1u);
    const HitPlace& page = shown.at("a.htm");
    EXPECT_EQ(page.title, QStringLiteral("Vector"));
    EXPECT_EQ(page.line, QStringLiteral("O clasa: std::vector<int> tine elemente."));
    EXPECT_EQ(page.line.mid(page.matchAt, page.matchLength), QStringLiteral("std::vector"));
    // The tags stay in the line, since a source file is not treated as markup.
    EXPECT_EQ(shown.at("c.c").line, QStringLiteral("// <b>std::vector</b>"));

    // Ignoring case adds d.htm to a.htm and c.c; b.htm stays out, its address still not being
    // shown text.
    const std::map<QByteArray, HitPlace> eitherCase = hitsFor(true, false);
    EXPECT_EQ(eitherCase.size(), 3u);
    EXPECT_EQ(eitherCase.count("d.htm"), 1u);
}
