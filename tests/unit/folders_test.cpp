#include "app/folders.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace velnor;

TEST(BaseFolder, backslashesTurnIntoSlashes_restUnchanged) {
    EXPECT_EQ(baseFolderFrom(QStringLiteral("D:\\curs\\c")), QStringLiteral("D:/curs/c"));
    EXPECT_EQ(baseFolderFrom(QStringLiteral("/home/ana/curs C#%")), QStringLiteral("/home/ana/curs C#%"));
    EXPECT_EQ(baseFolderFrom(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(FileUrl, pageUrlsLoadFromAwkwardFolders) {
    struct Case {
        QString base;
        QString expected;
    } cases[] = {
        {QStringLiteral("/"), QStringLiteral("file:///info/txHome.htm")},
        {QStringLiteral("/srv/curs c"), QStringLiteral("file:///srv/curs%20c/info/txHome.htm")},
        {QStringLiteral("/srv/c#"), QStringLiteral("file:///srv/c%23/info/txHome.htm")},
        {QStringLiteral("/srv/100%"), QStringLiteral("file:///srv/100%25/info/txHome.htm")},
        {QStringLiteral("/srv/ce?"), QStringLiteral("file:///srv/ce%3F/info/txHome.htm")},
        {QString::fromUtf8("/srv/\xc8\x99tiin\xc8\x9b\xc4\x83"),
         QString::fromUtf8("file:///srv/%C8%99tiin%C8%9B%C4%83/info/txHome.htm")},
    };
    for (const Case& c : cases) {
        const QUrl url = fileUrl(c.base + QStringLiteral("/info/") + QStringLiteral("txHome.htm"));
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), c.expected) << c.base.toStdString();
        EXPECT_EQ(url.toLocalFile(), QDir::cleanPath(c.base + QStringLiteral("/info/txHome.htm")))
            << c.base.toStdString();
    }
}
