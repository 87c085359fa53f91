// Reading a page's links as the browser's parser does, with their places.

#include "check/pagescan.h"

#include <gtest/gtest.h>

using namespace velnor;

namespace {

struct Case {
    const char* name;
    QByteArray html;
    std::vector<std::tuple<const char*, QString, int, int>> links; // tag, value, line, column
};

TEST(PageScan, links_valuesAndPlacesAsTheBrowserReadsThem) {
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageScan scan = scanPage(c.html);
        ASSERT_EQ(scan.links.size(), c.links.size());
        for (std::size_t i = 0; i < c.links.size(); ++i) {
            const auto& [tag, value, line, column] = c.links[i];
            EXPECT_EQ(scan.links[i].tag, QByteArray(tag));
            EXPECT_EQ(scan.links[i].value, value);
            EXPECT_EQ(scan.links[i].line, line);
            EXPECT_EQ(scan.links[i].column, column);
        }
    }
}

TEST(PageScan, form_queryOfItsFieldsAndMethod) {
    const PageScan scan = scanPage("<form action=\"xsearch.htm\"><input name=\"w\"><input type=\"hidden\" name=\"k\" "
                                   "value=\"C++ x\"><input type=\"submit\" name=\"s\" value=\"Cauta\">"
                                   "<input type=\"checkbox\" name=\"c\"></form>\n  <form method=\"POST\"></form>");
    ASSERT_EQ(scan.links.size(), 2u);
    EXPECT_EQ(scan.links[0].formQuery, QStringLiteral("w=&k=C%2B%2B+x"));
    EXPECT_TRUE(scan.links[0].formGet);
    EXPECT_FALSE(scan.links[1].hasValue);
    EXPECT_FALSE(scan.links[1].formGet);
    EXPECT_EQ(scan.links[1].line, 2); // the tag, for a form without action
    EXPECT_EQ(scan.links[1].column, 3);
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

TEST(PageScan, base_firstBaseWithHref) {
    EXPECT_EQ(scanPage("<base target=\"x\"><base href=\"../\"><base href=\"/\"><a href=\"a.htm\">").baseHref,
              QStringLiteral("../"));
}

} // namespace
