#include "core/folders.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace velnor;

TEST(BaseFolder, startFolderKeptAsItIs_backslashIsAFileNameCharacter) {
    EXPECT_EQ(baseFolderFrom(QStringLiteral("/home/a\\b/curs")), QStringLiteral("/home/a\\b/curs"));
    EXPECT_EQ(baseFolderFrom(QStringLiteral("/home/ana/curs C#%")), QStringLiteral("/home/ana/curs C#%"));
    EXPECT_EQ(baseFolderFrom(QStringLiteral("/")), QStringLiteral("/"));
    const QString notUtf8 = pathFromBytes(QByteArray("/home/x\xff/curs"));
    EXPECT_EQ(baseFolderFrom(notUtf8), notUtf8);
}

TEST(PathBytes, everyByteKept_validUtf8AsText) {
    const QByteArray cases[] = {
        QByteArray("/home/ana/curs"),
        QByteArray("/srv/\xc8\x99tiin\xc8\x9b\xc4\x83"),
        QByteArray("/home/x\xff/curs"),
        QByteArray("\x80\xbf\xc0\xc1\xf5\xfe\xff"),
        QByteArray("/a\xc8"),             // a sequence cut short
        QByteArray("/a\xe0\x80\xaf"),     // overlong "/"
        QByteArray("/a\xed\xb3\xbf"),     // an encoded surrogate, U+DCFF
        QByteArray("/a\xf4\x90\x80\x80"), // above U+10FFFF
        QByteArray("/a\xf0\x9f\x98\x80\xff"),
        QByteArray("/a\\b"),
    };
    for (const QByteArray& bytes : cases) {
        const QString path = pathFromBytes(bytes);
        EXPECT_EQ(bytesOfPath(path), bytes) << bytes.toHex().toStdString();
        if (bytes.isValidUtf8()) {
            EXPECT_EQ(path, QString::fromUtf8(bytes));
        }
    }
    EXPECT_EQ(pathFromBytes(QByteArray("x\xffy")), QStringView(u"x\xdcffy").toString());
}

TEST(DisplayText, asTheViewerShowsIt) {
    EXPECT_EQ(displayText(QByteArray("Q\xffQ")), QString::fromLatin1("Q\xffQ"));
    EXPECT_EQ(displayText(QByteArray("\xc8\x99ir")), QString::fromUtf8("\xc8\x99ir"));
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
        {QStringLiteral("/home/a\\b"), QStringLiteral("file:///home/a%5Cb/info/txHome.htm")},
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

TEST(FileUrl, folderNotUtf8_keepsItsBytes_escapedAsForAnyOtherName) {
    const QString base = pathFromBytes(QByteArray("/home/x\xff/a=b c#\xc8\x99"));
    EXPECT_EQ(fileUrl(base + QStringLiteral("/info/txHome.htm")).toString(QUrl::FullyEncoded),
              QStringLiteral("file:///home/x%FF/a=b%20c%23%C8%99/info/txHome.htm"));
}
