#include "search/hitlist.h"

#include <gtest/gtest.h>

using namespace velnor;

TEST(HitList, noDocumentsLine_holdsTheWordBetweenQuotes) {
    EXPECT_EQ(noDocumentsLine(QStringLiteral("printf")),
              QStringLiteral("...Nu au fost gasite documente sa contina 'printf'."));
    EXPECT_EQ(noDocumentsLine(QString::fromUtf8("\xc8\x99ir")),
              QString::fromUtf8("...Nu au fost gasite documente sa contina '\xc8\x99ir'."));
    EXPECT_TRUE(isNoDocumentsLine(noDocumentsLine(QStringLiteral("x"))));
}

TEST(HitList, itemRules_substringsAnywhere) {
    struct Case {
        const char* item;
        bool noDocuments;
        bool browser;
    } cases[] = {
        {"/curs/info/a.htm", false, true},
        {"/curs/info/a.html", false, true},
        {"/curs/pages.htm_files/x.c", false, true},
        {"/curs/progs/p1.c", false, false},
        {"/curs/...Nu/x.c", true, false},
        {"...Nu au fost gasite documente sa contina 'a.htm'.", true, true},
        {"/curs/A.HTM", false, false},
    };
    for (const Case& c : cases) {
        const QString item = QString::fromUtf8(c.item);
        EXPECT_EQ(isNoDocumentsLine(item), c.noDocuments) << c.item;
        EXPECT_EQ(opensInBrowser(item), c.browser) << c.item;
    }
}
