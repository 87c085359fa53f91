// Reading a page's links as the browser's parser does, with their places.

#include "check/pagescan.h"

#include <gtest/gtest.h>
#include <malloc.h>

using namespace velnor;

namespace {

// Every link of the page, decoded.
std::vector<PageLink> linksOf(const PageScan& scan) {
    // The scan hands its links over one at a time through forEach, so they are copied into a
    // vector that the tests can index and compare by position.
    std::vector<PageLink> links;
    scan.links.forEach([&](const PageLink& link) { links.push_back(link); });
    return links;
}

// One page and what its scan must give. Lines and columns count from 1, and a place is that of the
// value's first character, past the opening quote: in the first row nine characters of tag,
// attribute and quote come before a.htm, hence column 10.
struct Case {
    const char* name;
    QByteArray html;
    std::vector<std::tuple<const char*, QString, int, int>> links; // tag, value, line, column
};

TEST(PageScan, links_valuesAndPlacesAsTheBrowserReadsThem) {
    // The row notLinks holds what the parser makes no live link of: a comment, the text of a
    // script and a textarea, noscript as read with scripting on, a template's content, and an
    // anchor with a name but no href. The svg row shows that xlink:href counts as well, and that a
    // link after the drawing is found again at column 100.
    const std::vector<Case> cases = {
        {"quotes",
         "<a href=\"a.htm\">a</a> <a href='b.htm'>b</a> <a href=c.htm>c</a>",
         {{"a", QStringLiteral("a.htm"), 1, 10},
          {"a", QStringLiteral("b.htm"), 1, 32},
          {"a", QStringLiteral("c.htm"), 1, 53}}},
        {"characterReferences",
         "<a href=\"x.htm?a=1&amp;b=&#50;&eacute;\">x</a>",
         {{"a", QStringLiteral("x.htm?a=1&b=2\u00e9"), 1, 10}}},
        {"linesAndCharacters",
         "<p>\xc8\x99\xc8\x9b\t</p>\r\n<p>\n  <A HREF = \"y.htm\">y</A>",
         {{"a", QStringLiteral("y.htm"), 3, 14}}},
        {"notLinks",
         "<!-- <a href=\"c.htm\"> --><script>var s = '<a href=\"s.htm\">';</script>"
         "<textarea><a href=\"t.htm\"></textarea><a name=\"ancora\">x</a><noscript><a href=\"n.htm\">n</a>"
         "</noscript><template><a href=\"t.htm\"></a></template>",
         {}},
        {"everyKind",
         "<map><area href=\"z.htm\"></map>\n<iframe src=\"i.htm\"></iframe>\n<form action=\"f.htm\"></form>",
         {{"area", QStringLiteral("z.htm"), 1, 18},
          {"iframe", QStringLiteral("i.htm"), 2, 14},
          {"form", QStringLiteral("f.htm"), 3, 15}}},
        {"frames",
         "<frameset><frame src=\"st.htm\"><frame src=\"dr.htm\"></frameset>",
         {{"frame", QStringLiteral("st.htm"), 1, 23}, {"frame", QStringLiteral("dr.htm"), 1, 43}}},
        {"svg",
         "<svg><a href=\"s.htm\"><text>s</text></a><a xlink:href=\"x.htm\">x</a><style>a{}</style></svg>"
         "<a href=\"h.htm\">",
         {{"a", QStringLiteral("s.htm"), 1, 15},
          {"a", QStringLiteral("x.htm"), 1, 55},
          {"a", QStringLiteral("h.htm"), 1, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageScan scan = scanPage(c.html);
        const std::vector<PageLink> links = linksOf(scan);
        // The count that the scan claims and the number of links that forEach gives must both
        // match. These are ASSERTs because the loop below indexes links by the expected size.
        ASSERT_EQ(scan.links.size(), c.links.size());
        ASSERT_EQ(links.size(), c.links.size());
        for (std::size_t i = 0; i < c.links.size(); ++i) {
            const auto& [tag, value, line, column] = c.links[i];
            EXPECT_EQ(links[i].tag, QByteArray(tag));
            EXPECT_EQ(links[i].value, value);
            EXPECT_EQ(links[i].line, line);
            EXPECT_EQ(links[i].column, column);
        }
    }
}

// The query is built from the fields as the browser would submit them untouched: the text field
// without a value gives w=, the hidden field its value, while the submit button and the unticked
// checkbox give nothing.
TEST(PageScan, form_queryOfItsFieldsAndMethod) {
    const PageScan scan = scanPage("<form action=\"xsearch.htm\"><input name=\"w\"><input type=\"hidden\" name=\"k\" "
                                   "value=\"C++ x\"><input type=\"submit\" name=\"s\" value=\"Cauta\">"
                                   "<input type=\"checkbox\" name=\"c\"></form>\n  <form method=\"POST\"></form>");
    const std::vector<PageLink> links = linksOf(scan);
    ASSERT_EQ(links.size(), 2u);
    // Form encoding turns a space into + and a plus sign into %2B, so "C++ x" becomes C%2B%2B+x.
    EXPECT_EQ(links[0].formQuery, QStringLiteral("w=&k=C%2B%2B+x"));
    // A form without a method is sent with GET, the default of HTML.
    EXPECT_TRUE(links[0].formGet);
    // A form without an action is still listed as a link, so hasValue has to be looked at before
    // its value means anything.
    EXPECT_FALSE(links[1].hasValue);
    EXPECT_FALSE(links[1].formGet);
    EXPECT_EQ(links[1].line, 2); // the tag, for a form without action
    EXPECT_EQ(links[1].column, 3);
}

TEST(PageScan, charset_declaredOrNot_firstNonAsciiPlace) {
    const struct {
        const char* name;
        QByteArray html;
        bool declared;
        int line;
        int column;
    } cases[] = {
        {"ascii", "<p>a</p>", false, 0, 0},
        {"metaCharset", "<meta charset=\"utf-8\"><p>\xc3\xa9</p>", true, 1, 26},
        {"httpEquiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">\n<p>\xe9</p>",
         true, 2, 4},
        {"byteOrderMark", "\xef\xbb\xbf<p>x</p>", true, 1, 1},
        {"none", "<p>x</p>\n<p>ab\xe9</p>", false, 2, 6},
        {"contentTypeWithoutCharset", "<meta http-equiv=\"Content-Type\" content=\"text/html\"><p>\xc3\xa9</p>", false,
         1, 56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageScan scan = scanPage(c.html);
        EXPECT_EQ(scan.declaresCharset, c.declared);
        EXPECT_EQ(scan.nonAsciiLine, c.line);
        EXPECT_EQ(scan.nonAsciiColumn, c.column);
    }
}

// Editors and the browser count a lone CR as a line break, and CR LF as one.
TEST(PageScan, lines_loneCrAndCrLfEachOneBreak) {
    const std::vector<PageLink> links =
        linksOf(scanPage("<p>a</p>\r<a href=\"b.htm\">\r\n\r<a href=\"c.htm\">\n\r\n<a href=\"d.htm\">"));
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].line, 2);
    EXPECT_EQ(links[0].column, 10);
    EXPECT_EQ(links[1].line, 4);
    EXPECT_EQ(links[2].line, 6);
}

// Minified pages: every link on one line, each with its own column.
TEST(PageScan, oneLineOfManyLinks_eachColumnInCharacters) {
    // Eight characters in nine bytes. A column counted in bytes would already be one too high at
    // the first link.
    QByteArray page = "<p>\xc8\x99</p>";
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        // The name keeps a single digit, so each link takes exactly 22 characters and the column
        // of link i can be computed.
        page += "<a href=\"p" + QByteArray::number(i % 10) + ".htm\">x</a>";
    }
    const std::vector<PageLink> links = linksOf(scanPage(page));
    ASSERT_EQ(links.size(), static_cast<std::size_t>(count));
    // The first value stands at 8 + 10 = 18, the second at 40 and the last at 18 + 19999 * 22 =
    // 439996. The last one shows that no error adds up along the line.
    for (int i : {0, 1, count - 1}) {
        EXPECT_EQ(links[static_cast<std::size_t>(i)].line, 1);
        EXPECT_EQ(links[static_cast<std::size_t>(i)].column, 8 + 10 + i * 22) << i;
    }
}

// A page is read in its declared charset; without one, as UTF-8 when it is valid UTF-8, else in
// windows-1250, as the browser and the viewer read it.
TEST(PageScan, charset_valuesReadInTheDeclaredEncodingOrWindows1250) {
    // The byte A5 tells the encodings apart: it is U+0104 in windows-1250, U+013D in ISO-8859-2
    // and U+00A5 in windows-1252. Alone it is not valid UTF-8, so an undeclared page that holds it
    // falls to windows-1250, as does one whose label is unknown. The latin1 row uses byte 80, the
    // euro sign in windows-1252, because the web reads that label as windows-1252.
    const struct {
        const char* name;
        QByteArray html;
        QString value;
    } cases[] = {
        {"undeclared", "<p>\xba</p><a href=\"\xa5.htm\">", QStringLiteral("\u0104.htm")},
        {"undeclaredUtf8", "<a href=\"\xc5\x9f.htm\">", QStringLiteral("\u015f.htm")},
        {"metaIso88592", "<meta charset=iso-8859-2><a href=\"\xa5.htm\">", QStringLiteral("\u013d.htm")},
        {"httpEquivWindows1252",
         "<meta http-equiv=\"content-type\" content=\"text/html; charset=windows-1252\"><a href=\"\xa5.htm\">",
         QStringLiteral("\u00a5.htm")},
        {"latin1IsWindows1252", "<meta charset=\"latin1\"><a href=\"\x80.htm\">", QStringLiteral("\u20ac.htm")},
        {"unknownLabel", "<meta charset=\"x-nimic\"><a href=\"\xa5.htm\">", QStringLiteral("\u0104.htm")},
        {"characterReference", "<a href=\"\xa5&amp;&#x15f;.htm\">", QStringLiteral("\u0104&\u015f.htm")},
        // The charset counts for the whole page, for the links before it too.
        {"metaAfterTheLink", "<a href=\"\xa5.htm\"><meta charset=iso-8859-2>", QStringLiteral("\u013d.htm")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PageLink> links = linksOf(scanPage(c.html));
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].value, c.value);
    }
}

// Links and the resources between them each have their place in characters of the page's
// encoding, a multibyte one too.
TEST(PageScan, places_linksAndResourcesInterleaved_inCharactersOfTheEncoding) {
    // The expected values are written as UTF-8 and decoded before they are compared; the place is
    // that of the value's first character.
    struct Place {
        const char* value;
        int line;
        int column;
    };
    // In the gbk row the paragraph holds two characters of two bytes each, so the link's value
    // stands at column 37, where counting bytes would give 39. In the utf8 row the first image's
    // value is at 19 and the link's at 35, both after one two-byte character that counts once.
    const struct {
        const char* name;
        QByteArray html;
        std::vector<Place> links;
        std::vector<Place> resources;
    } cases[] = {
        {"utf8",
         "<p>\xc8\x99</p><img src=\"a.png\"><a href=\"b.htm\">\n"
         "<p style=\"background:url(c.png)\">\xc8\x9b<a href=\"d.htm\"><img src=\"e.png\">",
         {{"b.htm", 1, 35}, {"d.htm", 2, 44}},
         {{"a.png", 1, 19}, {"c.png", 2, 26}, {"e.png", 2, 61}}},
        {"gbk",
         "<meta charset=gbk><p>\xc4\xe3\xba\xc3</p><a href=\"x.htm\"><img src=\"y.png\"><a href=\"z.htm\">",
         {{"x.htm", 1, 37}, {"z.htm", 1, 70}},
         {{"y.png", 1, 54}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageScan scan = scanPage(c.html);
        const std::vector<PageLink> links = linksOf(scan);
        ASSERT_EQ(links.size(), c.links.size());
        for (std::size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(links[i].value, QString::fromUtf8(c.links[i].value));
            EXPECT_EQ(links[i].line, c.links[i].line) << c.links[i].value;
            EXPECT_EQ(links[i].column, c.links[i].column) << c.links[i].value;
        }
        // Links and resources come back in two lists, each in page order, though their places
        // interleave on the line: in the gbk row 37 and 70 are links and 54, between them, is a
        // resource.
        ASSERT_EQ(scan.resources.size(), c.resources.size());
        for (std::size_t i = 0; i < scan.resources.size(); ++i) {
            EXPECT_EQ(scan.resources[i].value, QString::fromUtf8(c.resources[i].value));
            EXPECT_EQ(scan.resources[i].line, c.resources[i].line) << c.resources[i].value;
            EXPECT_EQ(scan.resources[i].column, c.resources[i].column) << c.resources[i].value;
        }
    }
}

// What the heap holds as glibc counts it; 0 where another allocator (a sanitizer's) stands in.
std::size_t heapInUse() {
    // glibc counts blocks that it maps on their own in hblkhd and not in uordblks. Large buffers
    // are usually mapped that way, so leaving out either number would miss part of what a scan
    // holds.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A minified page of many links: its scan keeps about the page's own size, not several times it,
// so that the checker reads such a page in a few times its size.
TEST(PageScan, manyLinks_scanKeepsAboutThePagesSize) {
    // The page comes to about 738,000 bytes, so the bound of one and a half times that is some 1.1
    // million bytes, about 55 for each of the 20,000 links. Storing a full PageLink with strings
    // of its own for each link would not fit in that.
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Index</title></head><body>";
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        page += "<a href=\"txHome.htm#n" + QByteArray::number(i) + "\">" + QByteArray::number(i) + "</a> ";
    }
    page += "</body></html>\n";
    // Taken after the page is complete, because the page lies on the same heap and its growth
    // would otherwise be counted as the scan's.
    const std::size_t before = heapInUse();
    if (before == 0) {
        GTEST_SKIP() << "the heap is not glibc's";
    }
    // The scan has to be alive when the heap is read again. What is measured is what it keeps, not
    // the peak while it was parsing.
    const PageScan scan = scanPage(page);
    const std::size_t held = heapInUse() - before;
    EXPECT_EQ(scan.links.size(), static_cast<std::size_t>(count));
    EXPECT_LT(held, static_cast<std::size_t>(page.size()) * 3 / 2) << "page " << page.size() << " bytes";
}

// Everything the browser loads by itself to show the page, with its place; nothing it does not.
TEST(PageScan, resources_everyKindWithItsPlace) {
    // The lures named no.png and no.htm stand where the browser loads nothing: a canonical link,
    // script text, a style sheet comment, an HTML comment, a template, noscript and a textarea.
    // The body tag comes after content that has already opened the body by implication, yet its
    // background still counts, because the parser adds the attributes of a late body tag to the
    // open body.
    const PageScan scan =
        scanPage("<link rel=\"stylesheet\" href=\"a.css\"><link rel=\"shortcut icon\" href=\"f.ico\">"
                 "<link rel=\"canonical\" href=\"no.htm\">\n"
                 "<script src=\"s.js\"></script><script>var x = '<img src=\"no.png\">';</script>\n"
                 "<style>/* url(no.png) */ @import \"b.css\"; p { background: url( 'c.png' ) } "
                 "q { background: url(d\\(1\\).png) }</style>\n"
                 "<img src=\"i.png\" srcset=\"i1.png 1x, i2.png 2x,i3.png\"><p style=\"background:url(e.png)\">\n"
                 "<video src=v.mp4 poster=\"p.jpg\"><source src=\"w.webm\"><track src=\"t.vtt\"></video>"
                 "<audio src=\"a.ogg\"></audio>\n"
                 "<object data=\"o.svg\"></object><embed src=\"e.swf\"><input type=\"image\" src=\"b.png\">"
                 "<body background=\"g.gif\">\n"
                 "<!-- <img src=\"no.png\"> --><template><img src=\"no.png\"></template>"
                 "<noscript><img src=\"no.png\"></noscript><textarea><img src=\"no.png\"></textarea>");
    // Listed in page order, as the loop compares by position. The last field is true for what is
    // itself a style sheet: the linked a.css and the imported b.css, but not the icon, though it
    // too comes from a link tag. Descriptors such as 2x are dropped from srcset, and the CSS
    // escapes in d\(1\).png are resolved to d(1).png.
    const std::vector<std::tuple<const char*, const char*, int, int, bool>> expected = {
        {"<link href>", "a.css", 1, 30, true},     {"<link href>", "f.ico", 1, 69, false},
        {"<script src>", "s.js", 2, 14, false},    {"@import", "b.css", 3, 35, true},
        {"url()", "c.png", 3, 65, false},          {"url()", "d(1).png", 3, 96, false},
        {"<img src>", "i.png", 4, 11, false},      {"<img srcset>", "i1.png", 4, 26, false},
        {"<img srcset>", "i2.png", 4, 37, false},  {"<img srcset>", "i3.png", 4, 47, false},
        {"url()", "e.png", 4, 80, false},          {"<video src>", "v.mp4", 5, 12, false},
        {"<video poster>", "p.jpg", 5, 26, false}, {"<source src>", "w.webm", 5, 46, false},
        {"<track src>", "t.vtt", 5, 66, false},    {"<audio src>", "a.ogg", 5, 93, false},
        {"<object data>", "o.svg", 6, 15, false},  {"<embed src>", "e.swf", 6, 43, false},
        {"<input src>", "b.png", 6, 75, false},    {"<body background>", "g.gif", 6, 100, false},
    };
    ASSERT_EQ(scan.resources.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [what, value, line, column, styleSheet] = expected[i];
        SCOPED_TRACE(value);
        EXPECT_EQ(scan.resources[i].what, QByteArray(what));
        EXPECT_EQ(scan.resources[i].value, QString::fromUtf8(value));
        EXPECT_EQ(scan.resources[i].line, line);
        EXPECT_EQ(scan.resources[i].column, column);
        EXPECT_EQ(scan.resources[i].styleSheet, styleSheet);
    }
}

TEST(PageScan, styleSheet_urlAndImportPlaces_pastCommentsAndStrings) {
    const std::vector<PageResource> found = scanStyleSheet("@charset \"utf-8\";\n@import url(\"baza.css\") screen;\n"
                                                           "/* url(nu.png) */ a::after { content: \"url(nu.png)\" }\r"
                                                           "@font-face { src: url(../fonturi/f.ttf) }\n"
                                                           "p { background: URL(\"\\66 undal.png\") }");
    const std::vector<std::tuple<const char*, const char*, int, int, bool>> expected = {
        {"@import", "baza.css", 2, 14, true},
        {"url()", "../fonturi/f.ttf", 4, 23, false},
        {"url()", "fundal.png", 5, 22, false},
    };
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [what, value, line, column, styleSheet] = expected[i];
        EXPECT_EQ(found[i].what, QByteArray(what));
        EXPECT_EQ(found[i].value, QString::fromUtf8(value));
        EXPECT_EQ(found[i].line, line) << value;
        EXPECT_EQ(found[i].column, column) << value;
        EXPECT_EQ(found[i].styleSheet, styleSheet);
    }
}

// The first base has a target but no href and is passed over, the second one wins and the third is
// ignored. The value is kept as written, not resolved.
TEST(PageScan, base_firstBaseWithHref) {
    EXPECT_EQ(scanPage("<base target=\"x\"><base href=\"../\"><base href=\"/\"><a href=\"a.htm\">").baseHref,
              QStringLiteral("../"));
}

} // namespace

namespace {

// text in UTF-16, little or big end first, behind its byte order mark.
QByteArray utf16(const QString& text, bool littleEndian) {
    QByteArray bytes = littleEndian ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff");
    for (const QChar c : text) {
        // The halves are appended as single chars, so that zero bytes are kept: the sign < becomes
        // 3C 00 with the little end first and 00 3C with the big end first.
        const auto low = static_cast<char>(c.unicode() & 0xFF);
        const auto high = static_cast<char>(c.unicode() >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

} // namespace

// The browser reads a page by its UTF-16 byte order mark whatever the page declares; places count
// characters (a pair of surrogates is one), the mark none.
TEST(PageScan, utf16_readByItsByteOrderMark_placesInCharacters) {
    const QString page = QStringLiteral("<meta charset=\"windows-1250\"><img src=\"a.png\">\n"
                                        "<p>\u0219\U0001F600</p><a href=\"\u0219.htm?\u0219=1\">x</a>");
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "UTF-16LE" : "UTF-16BE");
        const PageScan scan = scanPage(utf16(page, little));
        EXPECT_TRUE(scan.declaresCharset);
        // The page names windows-1250 in its meta, but the mark outranks it, and the encoding
        // reported is the one that was really used.
        EXPECT_EQ(scan.encoding, little ? QByteArray("UTF-16LE") : QByteArray("UTF-16BE"));
        const std::vector<PageLink> links = linksOf(scan);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].value, QStringLiteral("\u0219.htm?\u0219=1"));
        EXPECT_EQ(links[0].line, 2);
        EXPECT_EQ(links[0].column, 19);
        ASSERT_EQ(scan.resources.size(), 1u);
        EXPECT_EQ(scan.resources[0].value, QStringLiteral("a.png"));
        EXPECT_EQ(scan.resources[0].line, 1);
        EXPECT_EQ(scan.resources[0].column, 40);

        // A style sheet scanned by itself goes by its mark too: 18 characters come before the
        // value.
        const std::vector<PageResource> sheet =
            scanStyleSheet(utf16(QStringLiteral("a{background:url(\"\u0219.png\")}"), little));
        ASSERT_EQ(sheet.size(), 1u);
        EXPECT_EQ(sheet[0].value, QStringLiteral("\u0219.png"));
        EXPECT_EQ(sheet[0].column, 19);
    }
    // A pair of surrogates across the 64 KiB slices that the page is read in is one character.
    const QString wide = QStringLiteral("<p>") + QString(32764, QLatin1Char('x')) +
                         QStringLiteral("\U0001F600</p><a href=\"\u0219.htm\">");
    // After the mark, the paragraph tag and 32,764 letters fill 32,767 units, or 65,534 bytes. The
    // first surrogate therefore ends exactly at 65,536 and the second begins the next slice, where
    // it must not be counted again.
    const std::vector<PageLink> wideLinks = linksOf(scanPage(utf16(wide, true)));
    ASSERT_EQ(wideLinks.size(), 1u);
    EXPECT_EQ(wideLinks[0].value, QStringLiteral("\u0219.htm"));
    // 32,767 characters, one for the pair, four for the closing tag and nine up to the value make
    // 32,781, so the value starts at the next column.
    EXPECT_EQ(wideLinks[0].column, 32782);
    // A UTF-8 mark is no character of the first line either.
    const std::vector<PageLink> links = linksOf(scanPage("\xef\xbb\xbf<a href=\"\xc8\x99.htm\">"));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].value, QStringLiteral("\u0219.htm"));
    EXPECT_EQ(links[0].column, 10);
}

// The browser seeks a meta charset in the head, and in the first 1,024 bytes whatever they hold;
// the first that names an encoding it knows wins.
TEST(PageScan, charset_soughtInTheHeadOrTheFirst1024Bytes) {
    // Longer than 1,024 bytes by itself, so whatever follows one filler lies beyond the part that
    // is searched regardless of its content.
    const QByteArray filler(1100, 'x');
    const struct {
        const char* name;
        QByteArray html;
        bool declared;
        QByteArray encoding;
        QString value;
        // Zero where no meta comes too late. In the first row 9 characters of tags, 1,100 of
        // filler and 4 of the closing tag put the meta at 1114; after the closed head it is 19 +
        // 1100 + 8 + 7 + 1 = 1135. The meta that a byte order mark overrules is not reported as
        // late.
        int lateColumn = 0; // of the meta that the browser does not see, on line 1
    } cases[] = {
        {"inTheBodyPastThem", "<body><p>" + filler + "</p><meta charset=utf-8><a href=\"\xa5.htm\">", false,
         "windows-1250", QStringLiteral("\u0104.htm"), 1114},
        {"inTheBodyWithinThem",
         "<body><p>" + QByteArray(900, 'x') + "</p><meta charset=iso-8859-2><a href=\"\xa5.htm\">", true, "iso-8859-2",
         QStringLiteral("\u013d.htm")},
        {"inTheHeadPastThem",
         "<html><head><title>" + filler + "</title><!-- " + filler +
             " --><script>x</script><meta charset=iso-8859-2></head><a href=\"\xa5.htm\">",
         true, "iso-8859-2", QStringLiteral("\u013d.htm")},
        {"afterTheHeadPastThem",
         "<html><head><title>" + filler + "</title></head><meta charset=iso-8859-2><a href=\"\xa5.htm\">", false,
         "windows-1250", QStringLiteral("\u0104.htm"), 1135},
        {"unknownLabelPassedOver", "<meta charset=x-nimic><meta charset=iso-8859-2><a href=\"\xa5.htm\">", true,
         "iso-8859-2", QStringLiteral("\u013d.htm")},
        {"byteOrderMarkWins", "\xef\xbb\xbf<meta charset=iso-8859-2><a href=\"\xc8\x99.htm\">", true, "UTF-8",
         QStringLiteral("\u0219.htm")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageScan scan = scanPage(c.html);
        EXPECT_EQ(scan.declaresCharset, c.declared);
        EXPECT_EQ(scan.encoding, c.encoding);
        EXPECT_EQ(scan.lateCharset.line, c.lateColumn > 0 ? 1 : 0);
        EXPECT_EQ(scan.lateCharset.column, c.lateColumn);
        const std::vector<PageLink> links = linksOf(scan);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].value, c.value);
    }
}

// The browser's tokenizer reads a NUL as U+FFFD, in a value and in a style sheet's text.
TEST(PageScan, nul_readAsTheReplacementCharacter) {
    // The length is given because a QByteArray made from a bare literal would end at the first
    // NUL. It is the exact size of the text, 59 bytes with both NULs, and has to change whenever
    // the text does.
    const PageScan scan = scanPage(QByteArray("<a href=\"a\0b.htm\"><style>p{background:url(c\0d.png)}</style>", 59));
    const std::vector<PageLink> links = linksOf(scan);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].value, QStringLiteral("a\ufffdb.htm"));
    ASSERT_EQ(scan.resources.size(), 1u);
    EXPECT_EQ(scan.resources[0].value, QStringLiteral("c\ufffdd.png"));
}
