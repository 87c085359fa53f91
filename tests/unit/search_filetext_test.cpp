#include "search/filetext.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

using namespace velnor;
using namespace velnor::test;

TEST(FileText, contentCases_shownWhole) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"crLfLineEnds_noStrayCharacters", "unu\r\ndoi\r\n", QStringLiteral("unu\ndoi\n")},
        {"lfLineEnds_kept", "unu\ndoi\n", QStringLiteral("unu\ndoi\n")},
        {"emptyLines_kept", "unu\r\n\r\n\ndoi\n", QStringLiteral("unu\n\n\ndoi\n")},
        {"lastLineWithoutBreak_shown", "unu\nultima", QStringLiteral("unu\nultima")},
        {"loneCr_kept", "a\rb\r", QStringLiteral("a\rb\r")},
        {"longLine_shownInFull", QByteArray(5000, 'x') + "\r\n" + QByteArray(700, 'y'),
         QString(5000, QLatin1Char('x')) + QLatin1Char('\n') + QString(700, QLatin1Char('y'))},
        {"validUtf8_readAsUtf8", "\xc8\x99tiin\xc8\x9b\xc4\x83\n", QString::fromUtf8("\xc8\x99tiin\xc8\x9b\xc4\x83\n")},
        {"invalidUtf8_readAsLatin1", "caf\xe9 \xc8\r\n", QString::fromLatin1("caf\xe9 \xc8\n")},
        {"nulBytes_kept", QByteArray("a\0b\n", 4), QString::fromLatin1("a\0b\n", 4)},
        {"emptyFile_emptyText", QByteArray(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureTree tree;
        tree.file("f.c", c.bytes);
        const std::optional<QString> text = readFileText(tree.path("f.c"));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.text);
    }
}

TEST(FileText, largeFile_readWhole) {
    FixtureTree tree;
    QByteArray bytes = QByteArray("int x;\r\n").repeated(1 << 20);
    tree.file("mare.c", bytes);
    const std::optional<QString> text = readFileText(tree.path("mare.c"));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), 7 * (1 << 20));
    EXPECT_TRUE(text->endsWith(QLatin1String("int x;\n")));
}

TEST(FileText, nameNotValidUtf8_opens) {
    FixtureTree tree;
    tree.file("\xff\xe9.c", "continut\n");
    EXPECT_EQ(readFileText(tree.path("\xff\xe9.c")), QStringLiteral("continut\n"));
}

TEST(FileText, cannotOpen_noText) {
    FixtureTree tree;
    tree.folder("dosar");
    tree.fifo("pipe.c");
    EXPECT_FALSE(readFileText(tree.path("lipsa.c")).has_value());
    EXPECT_FALSE(readFileText(tree.path("dosar")).has_value());
    EXPECT_FALSE(readFileText(tree.path("pipe.c")).has_value()); // and does not wait for a writer
}
