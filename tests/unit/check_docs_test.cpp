// The worked example of docs/course-format.md, taken from the document itself: its files
// written out, its program built, and velnor-check's output exactly as the document shows it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// The fenced blocks whose info string names a second word: "html info/txHome.htm" (a file
// of the example) or "text velnor-check" (the checker's output).
std::map<QString, QByteArray> namedBlocks(const QByteArray& markdown) {
    std::map<QString, QByteArray> blocks;
    QString name;
    QByteArray body;
    bool inside = false;
    for (const QByteArray& line : markdown.split('\n')) {
        if (line.startsWith("```")) {
            if (inside && !name.isEmpty()) {
                blocks[name] = body;
            }
            inside = !inside;
            const QList<QByteArray> words = line.mid(3).simplified().split(' ');
            name = inside && words.size() == 2 ? QString::fromUtf8(words[1]) : QString();
            body.clear();
        } else if (inside) {
            body += line + '\n';
        }
    }
    return blocks;
}

TEST(CheckDocs, workedExample_builtAndChecked_outputAsShown) {
    QFile document(QStringLiteral(VELNOR_COURSE_FORMAT_DOC));
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    std::map<QString, QByteArray> blocks = namedBlocks(document.readAll());
    ASSERT_EQ(blocks.count(QStringLiteral("velnor-check")), 1u);
    const QByteArray expected = blocks[QStringLiteral("velnor-check")];
    blocks.erase(QStringLiteral("velnor-check"));
    ASSERT_EQ(blocks.size(), 8u) << "two pages, one source and five start pages";

    QTemporaryDir course;
    ASSERT_TRUE(course.isValid());
    const QDir root(course.path());
    for (const auto& [path, text] : blocks) {
        ASSERT_TRUE(root.mkpath(QFileInfo(path).path())) << path.toStdString();
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) << path.toStdString();
    }
    // As the document builds it: cc -o progs/salut.EXE progs/salut.c
    QProcess compiler;
    compiler.setWorkingDirectory(root.path());
    compiler.start(QStringLiteral(VELNOR_C_COMPILER),
                   {QStringLiteral("-o"), QStringLiteral("progs/salut.EXE"), QStringLiteral("progs/salut.c")});
    ASSERT_TRUE(compiler.waitForFinished(60000));
    ASSERT_EQ(compiler.exitCode(), 0) << compiler.readAllStandardError().toStdString();

    QProcess checker;
    checker.setWorkingDirectory(root.path());
    checker.start(QStringLiteral(VELNOR_CHECK_PROGRAM), {});
    ASSERT_TRUE(checker.waitForFinished(30000));
    EXPECT_EQ(checker.readAllStandardOutput().toStdString(), expected.toStdString());
    EXPECT_EQ(checker.exitCode(), 0);
}

} // namespace
