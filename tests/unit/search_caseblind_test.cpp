/*
 * Checks searching that ignores letter case, first on bare buffers and then over folder trees. A
 * finder is built from one word and asked about a text, whose letters may be UTF-8 or windows-1250
 * bytes. The tree tests set case blindness before run and compare the paths that the sink
 * collected.
 */
#include "search/caseblindfinder.h"
#include "search_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace velnor;
using namespace velnor::test;

TEST(CaseBlindFinder, lettersOfEitherCase_inUtf8AndWindows1250_otherCharactersExact) {
    // The word is 102 bytes: 100 ASCII letters and a two-byte a-breve. Its capital differs only in
    // the last byte, 82 for 83, which is why the longWord row swaps that byte by hand after
    // toUpper.
    const QByteArray longWord = QByteArray("abcdefghij").repeated(10) + "\xc4\x83"; // past 64 bytes
    // Bytes are written raw, and a literal is split where the next letter would be read as part of
    // the hex escape, as in "\xde" "AR". The windows-1250 byte ba is s-cedilla, so it must not
    // match the s with comma below.
    const struct {
        const char* name;
        QByteArray word;
        QByteArray text;
        bool found;
    } cases[] = {
        {"asciiCapitals", "printf", "x = PRINTF(y);", true},
        {"asciiMixed", "PrintF", "int printf(void)", true},
        {"asciiPartial", "printf", "PRINT", false},
        {"otherCharactersExact", "a+b", "A+B", true},
        {"otherCharactersExact_differ", "a+b", "A-B", false},
        {"utf8Diacritics", "\xc4\x83\xc3\xa2\xc3\xae\xc8\x99\xc8\x9b", "\xc4\x82\xc3\x82\xc3\x8e\xc8\x98\xc8\x9a",
         true},
        {"utf8Cedilla", "\xc5\x9f\xc5\xa3", "\xc5\x9e\xc5\xa2", true},
        {"utf8OtherLetterNotMatched", "\xc4\x83", "\xc3\x82", false}, // a-breve is not a-circumflex
        {"windows1250Capitals", "\xc4\x83\xc3\xa2\xc3\xae", "\xc3\xc2\xce", true},
        {"windows1250Small", "\xc4\x82la", "\xe3LA", true},
        {"windows1250Cedilla",
         "\xc5\xa3"
         "ar\xc4\x83",
         "\xde"
         "AR\xc3",
         true},
        {"commaBelowHasNoWindows1250Form", "\xc8\x99", "\xba", false},
        {"wordInWindows1250Bytes_foundInUtf8", "\xe3", "\xc4\x82", true},
        {"longWord", longWord, "<" + longWord.toUpper().chopped(1) + "\x82>", true},
        {"longWord_lastLetterDiffers", longWord, "<" + longWord.chopped(2) + "a>", false},
        {"windows1250ByteInsideUtf8_notMatched", "\xc3\xa2", "a\xe2\x80\x94 b", false}, // an em dash
        {"windows1250ByteBesideUtf8_matched", "\xc3\xa2", "\xe2\x80\x94\xc2", true},
        {"atTheEnd", "cuvant", "...CUVANT", true},
        {"atTheStart", "cuvant", "Cuvant...", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CaseBlindFinder finder(c.word);
        EXPECT_EQ(finder.occursIn(c.text.constData(), static_cast<std::size_t>(c.text.size())), c.found);
    }
}

TEST(TreeSearch, caseBlind_findsEitherCaseInBothEncodings_caseSensitiveByDefault) {
    FixtureTree tree;
    tree.file("a.c", "int main(void)");
    tree.file("b.c", "MAIN");
    tree.file("c.htm", "Main");
    tree.file("d.c", "nimic");
    tree.folder("sub");
    // The letters m and A take offsets 65534 and 65535, and i starts at 65536.
    tree.file("sub/e.c", QByteArray(65536 - 2, 'x') + "mAiN"); // across two reads
    tree.file("sub/f.htm", "\xc8\x98"
                           "coala"); // UTF-8
    tree.file("sub/g.htm", "\xaa"
                           "COALA"); // windows-1250, cedilla
    const QByteArray capital = "MAIN";
    EXPECT_EQ(runSearch(tree.root(), capital).hits, QList<QByteArray>{tree.path("b.c")});
    // The hits and their order must be the same with or without extra threads.
    for (const int threads : {0, 4}) {
        SCOPED_TRACE(threads);
        TreeSearch search(tree.root(), capital);
        search.setThreadCount(threads);
        search.setCaseSensitive(false);
        RecordingSink sink;
        search.run(sink);
        QList<QByteArray> expected;
        for (const QByteArray& hit : expectedHits(tree.root(), "")) { // every candidate, in walk order
            // Filtering the walk keeps its order: a.c, b.c and sub/e.c pass here, c.htm is added
            // back below, and the two "coala" pages stay out.
            if (!hit.endsWith("d.c") && !hit.endsWith(".htm")) {
                expected.append(hit);
            }
            if (hit.endsWith("c.htm")) {
                expected.append(hit);
            }
        }
        EXPECT_EQ(sink.result.hits, expected);
    }
    // Windows-1250 bytes where the viewer reads them so, across reads and on the file's last byte;
    // none inside UTF-8 text.
    FixtureTree bytes;
    // The byte e2 alone is a-circumflex in windows-1250, but here it opens an em dash whose other
    // two bytes lie past offset 65535. Deciding before they are seen would give a false hit.
    bytes.file("dash.c", QByteArray(65535, 'x') + "\xe2\x80\x94");
    bytes.file("across.c", QByteArray(65535, 'x') + "\xc2x");
    bytes.file("last.c", "x\xc2");
    TreeSearch circumflex(bytes.root(), "\xc3\xa2");
    circumflex.setCaseSensitive(false);
    RecordingSink found;
    circumflex.run(found);
    QList<QByteArray> hits = found.result.hits;
    // Sorted because the order in which the system lists the folder is not fixed.
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, (QList<QByteArray>{bytes.path("across.c"), bytes.path("last.c")}));

    // Only sub/g.htm matches: aa is the capital s-cedilla in windows-1250, while sub/f.htm has the
    // comma-below letter.
    TreeSearch school(tree.root(), "\xc5\x9f"
                                   "coala"); // s-cedilla: in windows-1250 too
    school.setCaseSensitive(false);
    RecordingSink sink;
    school.run(sink);
    EXPECT_EQ(sink.result.hits, QList<QByteArray>{tree.path("sub/g.htm")});
}
