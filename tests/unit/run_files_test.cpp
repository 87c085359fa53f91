/*
 * Checks what a run reads and writes on disk. sourceBytes turns shown text back into a file's
 * bytes, RunFolder gives each run a new folder and removes old ones, and StudentFiles stores
 * copies and drafts under the student's folder. The folder tests use real temporary directories,
 * and the one for RunFolder sets the folders' times back by hand so that it need not wait for them
 * to age.
 */
#include "run/runfolder.h"
#include "run/sourcetext.h"
#include "run/studentfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/time.h>

using namespace velnor;

// The viewer's text back into the file's bytes: the viewer's own breaks of a long line joined, the
// control pictures turned back into their controls, the encoding the file was read in.
TEST(SourceBytes, theFilesLinesAndBytesAsTheViewerShowsThem) {
    const struct {
        const char* name;
        // The rows also fix the last break: "int b;" gains one at the end, while a text that
        // already ends in a break gets no second one.
        QString text;
        // Indexes, from 0, of the shown lines that continue the line before. With {1, 2}, "bbb"
        // and "ccc" join "aaa", and "d" stays a line of its own.
        QList<int> continuations;
        // When true, letters become single Windows-1250 bytes, as the euro sign becomes 0x80. A
        // character that encoding lacks, such as the snowman, keeps its three UTF-8 bytes.
        bool windows1250;
        // The row with control characters gives its length, 7, because it contains a zero byte at
        // which a plain literal would be cut.
        QByteArray bytes;
    } cases[] = {
        {"plain", QStringLiteral("int a;\nint b;"), {}, false, "int a;\nint b;\n"},
        {"endsWithABreak", QStringLiteral("int a;\n"), {}, false, "int a;\n"},
        {"longLineJoined", QStringLiteral("aaa\nbbb\nccc\nd"), {1, 2}, false, "aaabbbccc\nd\n"},
        {"controlPictures",
         QString::fromUtf8("a\xe2\x90\x80"
                           "b\xe2\x90\x9b"
                           "c\xe2\x90\xa1"),
         {},
         false,
         QByteArray("a\0b\x1b"
                    "c\x7f\n",
                    7)},
        {"utf8Letters", QString::fromUtf8("// \xc8\x99i \xc8\x9b"), {}, false, "// \xc8\x99i \xc8\x9b\n"},
        {"windows1250Letters", QString::fromUtf8("// \xc5\x9f \xc5\xa3 \xc4\x83"), {}, true, "// \xba \xfe \xe3\n"},
        {"windows1250KeepsWhatItCannotHoldInUtf8",
         QString::fromUtf8("// \xe2\x82\xac \xe2\x98\x83"),
         {},
         true,
         "// \x80 \xe2\x98\x83\n"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(sourceBytes(row.text, row.continuations, row.windows1250), row.bytes) << row.name;
    }
}

// Old runs go, beyond the last few; a recent one stays, since another window may be compiling in it.
TEST(RunFolder, eachRunItsOwnFolder_oldOnesBeyondTheLastFewGo_recentOnesStay) {
    QTemporaryDir root;
    RunFolder runs(root.path() + QStringLiteral("/rulari"));
    QStringList made;
    const auto make = [&] {
        QString why;
        const QString folder = runs.make(&why);
        EXPECT_FALSE(folder.isEmpty()) << why.toStdString();
        // The folders are made right after one another, so a name built from the time in seconds
        // alone would repeat.
        EXPECT_FALSE(made.contains(folder));
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther), 0);
        made.append(folder);
    };
    // Four more than are kept, yet all stay: being over the number is not enough while the folders
    // are recent.
    for (int i = 0; i < RunFolder::kKept + 4; ++i) {
        make();
    }
    const auto left = [&] { return QDir(runs.root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    EXPECT_EQ(left(), RunFolder::kKept + 4);
    // Made two hours ago, all but the last.
    const timeval before = {QDateTime::currentSecsSinceEpoch() - 7200, 0};
    // utimes sets the access and the modification time, here both to 7200 seconds ago.
    for (const QString& folder : made) {
        const timeval times[2] = {before, before};
        ASSERT_EQ(utimes(QFile::encodeName(folder).constData(), times), 0);
    }
    // This makes kKept + 5 folders, of which the five surplus ones must go. The new folder counts
    // among those kept.
    make();
    EXPECT_EQ(left(), RunFolder::kKept);
    EXPECT_TRUE(QFileInfo::exists(made.last()));
}

TEST(StudentFiles, copiesAndDraftsInTheStudentsFolder_neverInTheCourse) {
    QTemporaryDir home;
    // The course is given by its canonical path, since the temporary folder itself may be reached
    // through a link.
    const QString course = QFileInfo(home.path()).canonicalFilePath() + QStringLiteral("/curs");
    QDir().mkpath(course + QStringLiteral("/progs"));
    const StudentFiles files(course, home.path() + QStringLiteral("/Documente/Velnor"));
    QString why;
    const QString copy = files.saveCopy(QStringLiteral("progs/ex1.c"), "int a;\n", &why);
    EXPECT_EQ(copy, home.path() + QStringLiteral("/Documente/Velnor/progs/ex1.c")) << why.toStdString();
    // Saving the same file again replaces the earlier copy under the same path.
    EXPECT_EQ(files.saveCopy(QStringLiteral("progs/ex1.c"), "int b;\n", &why), copy);
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "int b;\n");
    // A path cannot climb out of the student's folder.
    EXPECT_EQ(files.saveCopy(QStringLiteral("../../x/ex1.c"), "x", &why),
              home.path() + QStringLiteral("/Documente/Velnor/x/ex1.c"));
    // Two drafts of one file, both kept.
    const QString first = files.saveDraft(QStringLiteral("ex1.c"), "1", &why);
    // Saved at once after the first, so the part after "ex1-" must differ even within the same
    // second.
    const QString second = files.saveDraft(QStringLiteral("ex1.c"), "2", &why);
    EXPECT_TRUE(first.startsWith(home.path() + QStringLiteral("/Documente/Velnor/ciorne/ex1-")));
    EXPECT_TRUE(first.endsWith(QStringLiteral(".c")));
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.endsWith(QStringLiteral(".c")));
    // A student's folder that leads into the course is refused.
    ASSERT_TRUE(QFile::link(course, home.path() + QStringLiteral("/inCurs")));
    // By its text this path lies beside the course; only following the link shows that it leads
    // inside. The last folder, Velnor, does not exist there yet, so the refusal cannot depend on
    // finding it.
    const StudentFiles intoCourse(course, home.path() + QStringLiteral("/inCurs/Velnor"));
    EXPECT_TRUE(intoCourse.saveCopy(QStringLiteral("progs/ex1.c"), "x", &why).isEmpty());
    EXPECT_FALSE(why.isEmpty());
    // The refusal has to come before anything is written.
    EXPECT_FALSE(QFileInfo::exists(course + QStringLiteral("/Velnor/progs/ex1.c")));
}
