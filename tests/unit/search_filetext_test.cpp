#include "core/filereasons.h"
#include "core/heldfolder.h"
#include "search/filetext.h"
#include "search/filetextreader.h"
#include "search/filetextstream.h"
#include "search_fixture.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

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
        {"invalidUtf8_readAsWindows1250", "caf\xe9 \xc8\r\n", QString::fromUtf8("caf\xc3\xa9 \xc4\x8c\n")},
        {"nulBytes_shownAsSymbols", QByteArray("a\0b\n", 4),
         QString::fromUtf8("a\xe2\x90\x80"
                           "b\n")},
        {"emptyFile_emptyText", QByteArray(), QString()},
        // The marks that reorder or hide code show, one symbol each; a byte order mark opening the
        // file is its encoding's, not text.
        {"directionMarks_shownAsSymbols", "int b\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c = 2;\n",
         QString::fromUtf8("int b\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd = 2;\n")},
        {"zeroWidthAndSeparators_shownAsSymbols_noLineAdded", "a\xe2\x80\x8b\xe2\x80\xa9z\xef\xbb\xbf\n",
         QString::fromUtf8("a\xef\xbf\xbd\xef\xbf\xbdz\xef\xbf\xbd\n")},
        {"byteOrderMarkOpeningTheFile_dropped", "\xef\xbb\xbfint a;\n\xef\xbb\xbf",
         QString::fromUtf8("int a;\n\xef\xbf\xbd")},
        {"markAfterABadByte_shown", "\xe9\xef\xbb\xbfx", QString::fromUtf8("\xc3\xa9\xef\xbf\xbdx")},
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

namespace {

constexpr qsizetype kMax = FileTextStream::kMaxLineChars;

// The text's lines, split at LF.
QStringList linesOf(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

} // namespace

TEST(FileText, lineLongerThanTheViewerLays_brokenIntoLinesOfTheLimit) {
    const QString emoji = QString::fromUtf8("\xf0\x9f\x98\x80");
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"atTheLimit_whole", QByteArray(kMax, 'x') + "\ny", {QString(kMax, QLatin1Char('x')), QStringLiteral("y")}},
        {"overTheLimit_broken",
         QByteArray(2 * kMax + 5, 'x') + "\r\ny",
         {QString(kMax, QLatin1Char('x')), QString(kMax, QLatin1Char('x')), QString(5, QLatin1Char('x')),
          QStringLiteral("y")}},
        {"surrogatePairAtTheLimit_keptTogether",
         QByteArray(kMax - 1, 'a') + "\xf0\x9f\x98\x80" + "b",
         {QString(kMax - 1, QLatin1Char('a')), emoji + QLatin1Char('b')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureTree tree;
        tree.file("f.c", c.bytes);
        const std::optional<QString> text = readFileText(tree.path("f.c"));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(linesOf(*text), c.lines);
    }
}

TEST(FileText, hugeLineAcrossManyPieces_everyCharacterShown_noLineOverTheLimit) {
    // Three mebibytes and more without a line break, with CR LF pairs, UTF-8 sequences and a
    // surrogate pair placed across the borders of the pieces read.
    QByteArray bytes = QByteArray(3 * (1 << 20) + 7, 'z');
    for (const qsizetype border : {qsizetype(1) << 20, qsizetype(2) << 20, qsizetype(3) << 20}) {
        bytes.replace(border - 1, 2, "\r\n");
        bytes.replace(border - 300, 2, "\xc8\x99");
        bytes.replace(border - 2 - 4096, 4, "\xf0\x9f\x98\x80");
    }
    bytes.replace((2 << 20) - 2, 4, "\xf0\x9f\x98\x80");
    FixtureTree tree;
    tree.file("f.c", bytes);
    const std::optional<QString> text = readFileText(tree.path("f.c"));
    ASSERT_TRUE(text.has_value());
    QString expected = QString::fromUtf8(bytes);
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& line : linesOf(*text)) {
        ASSERT_LE(line.size(), kMax);
        ASSERT_FALSE(line.endsWith(QChar(0xd83d))); // never half a surrogate pair
    }
    // Without the line breaks, the viewer's text is the file's.
    EXPECT_TRUE(QString(*text).remove(QLatin1Char('\n')) == expected.remove(QLatin1Char('\n')));
}

// The viewer numbers the file's lines: every line the stream adds by breaking one is told, at the
// place it starts, in whichever piece it falls; the file's own lines never are.
TEST(FileText, brokenLinesPiecesTold_fileLinesNot) {
    QByteArray bytes =
        "scurt\r\n" + QByteArray(3 * (1 << 20) + 7, 'z') + "\nmijloc\r" + QByteArray(kMax + 1, 'y') + "\n";
    FixtureTree tree;
    tree.file("f.c", bytes);
    FileTextStream stream(tree.path("f.c"));
    QString text;
    QList<qsizetype> told;
    while (std::optional<FileTextStream::Piece> piece = stream.next()) {
        for (const qsizetype at : piece->unnumbered) {
            told.append(text.size() + at);
        }
        text += piece->text;
    }
    // Lines: "scurt", the long line in 97 pieces, "mijloc", the y line in two, "".
    const qsizetype shownLines = text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r')) + 1;
    const int fileLines = 5;
    EXPECT_EQ(told.size(), shownLines - fileLines);
    for (const qsizetype at : told) {
        ASSERT_EQ(text.at(at - 1), QLatin1Char('\n')) << at;
        ASSERT_NE(text.at(at), QLatin1Char('\n')) << at;
    }
    EXPECT_TRUE(std::is_sorted(told.cbegin(), told.cend()));
    EXPECT_EQ(told.constLast(), text.lastIndexOf(QLatin1Char('y')));
}

// One byte that is not UTF-8, past the first piece, spoils only itself: the rest stays UTF-8.
TEST(FileText, notUtf8OnlyPastTheFirstPiece_onlyThatByteWindows1250) {
    QByteArray bytes = QByteArray("\xc8\x99 inceput\n").repeated(300000) + "caf\xe9 \xba\n";
    ASSERT_GT(bytes.size(), 2 << 20);
    FixtureTree tree;
    tree.file("f.c", bytes);
    EXPECT_EQ(readFileText(tree.path("f.c")),
              QString::fromUtf8("\xc8\x99 inceput\n").repeated(300000) + QString::fromUtf8("caf\xc3\xa9 \xc5\x9f\n"));
}

// Control characters show as symbols, so that a file of NUL bytes lays out as fast as text.
TEST(FileText, controlCharacters_shownAsSymbols_lineBreaksAndTabsKept) {
    FixtureTree tree;
    tree.file("f.c", QByteArray("a\0b\tc\r\nd\x1b\x7f\n", 11));
    EXPECT_EQ(readFileText(tree.path("f.c")), QString::fromUtf8("a\xe2\x90\x80"
                                                                "b\tc\nd\xe2\x90\x9b\xe2\x90\xa1\n"));
}

TEST(FileText, fileGrowingAfterOpening_readUpToItsSizeThen) {
    FixtureTree tree;
    tree.file("f.c", QByteArray(3 << 20, 'a'));
    FileTextStream stream(tree.path("f.c"));
    ASSERT_TRUE(stream.isOpen());
    QFile file(QFile::decodeName(tree.path("f.c")));
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(QByteArray(8 << 20, 'b'));
    file.close();
    qsizetype characters = 0;
    while (std::optional<FileTextStream::Piece> piece = stream.next()) {
        EXPECT_FALSE(piece->text.contains(QLatin1Char('b')));
        characters += piece->text.size() - piece->text.count(QLatin1Char('\n'));
    }
    EXPECT_EQ(characters, 3 << 20);
}

TEST(FileText, specialFileReportingNoSize_readsAsEmpty) {
    EXPECT_EQ(readFileText("/proc/self/pagemap"), QString());
}

// The reader tells the end with the last piece: whoever takes it knows the text whole at the step
// that adds its last part, never at a later step that adds nothing.
TEST(FileText, readerInAnotherThread_endToldWithTheLastPiece) {
    for (const int bytes : {100, 5 << 20}) {
        SCOPED_TRACE(bytes);
        FixtureTree tree;
        tree.file("f.c", QByteArray("int x;\n").repeated(bytes / 7));
        std::atomic<FileTextReader*> reader{nullptr};
        std::vector<std::pair<std::size_t, bool>> takes; // pieces taken, complete
        std::atomic<bool> complete{false};
        FileTextReader owned(std::make_unique<FileTextStream>(tree.path("f.c")), [&] {
            while (reader.load() == nullptr) {
                std::this_thread::yield();
            }
            bool whole = false;
            takes.emplace_back(reader.load()->take(whole).size(), whole);
            complete = whole;
        });
        reader = &owned;
        while (!complete) {
            std::this_thread::yield();
        }
        ASSERT_FALSE(takes.empty());
        EXPECT_GE(takes.back().first, 1u);
        EXPECT_TRUE(takes.back().second);
    }
}

// A course file is opened once and read from that descriptor: its name swapped for a link out of
// the course after the opening changes nothing of what is read; swapped before, it is not opened.
TEST(FileText, courseFileOpenedOnce_readFromItsDescriptor_nameSwappedForALinkOutNotFollowed) {
    FixtureTree tree;
    tree.folder("curs");
    tree.file("curs/notite.c", "al cursului\n");
    tree.folder("afara");
    tree.file("afara/secret.c", "din afara\n");
    const HeldFolder course(tree.path("curs"));
    QString why;
    const int fd = openCourseFile(course, tree.path("curs/notite.c"), &why);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(why.isEmpty());
    ASSERT_EQ(::unlink(tree.path("curs/notite.c").constData()), 0);
    tree.link("curs/notite.c", tree.path("afara/secret.c"));
    FileTextStream stream(fd);
    const std::optional<FileTextStream::Piece> piece = stream.next();
    ASSERT_TRUE(piece.has_value());
    EXPECT_EQ(piece->text, QStringLiteral("al cursului\n"));

    EXPECT_EQ(openCourseFile(course, tree.path("curs/notite.c"), &why), -1);
    EXPECT_EQ(why, QStringLiteral("duce in afara folderului cursului"));
    EXPECT_EQ(openCourseFile(course, tree.path("curs"), &why), -1);
    EXPECT_EQ(why, QStringLiteral("nu este un fisier obisnuit"));
}
