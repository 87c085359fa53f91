// The velnor-check program: its output lines, summary and exit status; folders and pages it
// cannot read, checked as the user nobody when we are root (root reads everything).

#include "check_fixture.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using velnor::test::cleanCourse;
using velnor::test::FixtureTree;

namespace {

struct CheckRun {
    int status = -1;
    std::string out; // std::string, which a failing test prints readably
    std::string err;
};

// Runs the checker in workingFolder with args; as nobody when asked and we are root.
CheckRun runCheck(const QStringList& args, const QString& workingFolder = QDir::currentPath(),
                  bool unprivileged = false) {
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    QString program = QStringLiteral(VELNOR_CHECK_PROGRAM);
    QStringList arguments = args;
    if (unprivileged && geteuid() == 0) {
        arguments = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), program} +
                    args;
        program = QStringLiteral("setpriv");
    }
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

TEST(CheckProgram, cleanCourse_summaryOnly_exitsZero) {
    FixtureTree tree;
    cleanCourse(tree);
    const CheckRun run = runCheck({}, QString::fromUtf8(tree.root()));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "velnor-check: 7 pagini verificate: 0 erori, 0 avertismente\n");
    EXPECT_EQ(run.err, "");
}

TEST(CheckProgram, errors_pathsAsTheFolderWasGiven_exitsOne) {
    FixtureTree tree;
    FixtureTree inner; // the course, given by a relative path through a link
    cleanCourse(inner);
    tree.folder("curs");
    tree.link("curs/c", inner.root());
    tree.file("curs/c/info/txBooks.htm", "<a href=\"lipsa.htm\">x</a> <a href=\"notite.txt\">y</a>\n");

    const CheckRun run = runCheck({QStringLiteral("curs/c")}, QString::fromUtf8(tree.root()));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, std::string("curs/c/info/txBooks.htm:1:10: eroare: legatura duce la un fisier care nu "
                                   "exista: info/lipsa.htm\n"
                                   "curs/c/info/txBooks.htm:1:36: avertisment: Velnor opreste legatura "
                                   "\"notite.txt\" fara niciun mesaj: nu este o pagina (.htm), un document (.VLR) "
                                   "sau o adresa Internet (http)\n"
                                   "velnor-check: 7 pagini verificate: 1 eroare, 1 avertisment\n"));

    // Warnings alone leave the status 0.
    tree.file("curs/c/info/txBooks.htm", "<a href=\"notite.txt\">y</a>\n");
    EXPECT_EQ(runCheck({QStringLiteral("--routes"), QStringLiteral("curs/c/")}, QString::fromUtf8(tree.root())).status,
              0);
}

TEST(CheckProgram, folderItCannotRead_exitsTwo) {
    FixtureTree tree;
    tree.folder("inchis");
    tree.restrict("inchis", 0);
    const CheckRun missing = runCheck({QString::fromUtf8(tree.path("nu_exista"))});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_TRUE(missing.err.find("folderul nu poate fi citit (nu exista)") != std::string::npos) << missing.err;

    const CheckRun closed = runCheck({QString::fromUtf8(tree.path("inchis"))}, QDir::rootPath(), true);
    EXPECT_EQ(closed.status, 2) << closed.out;
    EXPECT_TRUE(closed.err.find("folderul nu poate fi citit (acces interzis)") != std::string::npos) << closed.err;
}

TEST(CheckProgram, pageAndFolderItCannotRead_errors_restChecked) {
    FixtureTree tree;
    cleanCourse(tree);
    tree.folder("info/inchis");
    tree.file("info/inchis/a.htm", "<p>a</p>\n");
    tree.restrict("info/inchis", 0);
    tree.restrict("info/txBooks.htm", 0);
    const CheckRun run = runCheck({QString::fromUtf8(tree.root())}, QDir::rootPath(), true);
    EXPECT_EQ(run.status, 1);
    const std::string root = tree.root().toStdString();
    EXPECT_EQ(run.out, root + std::string("/info/inchis/: eroare: folderul nu poate fi citit (acces interzis)\n") +
                           root +
                           std::string("/info/txBooks.htm: eroare: pagina nu poate fi citita (acces interzis)\n"
                                       "velnor-check: 6 pagini verificate: 2 erori, 0 avertismente\n"));
}

// A FIFO named as a page would hold the checker up for ever if it were opened.
TEST(CheckProgram, fifoNamedAsAPage_anErrorAndTheCheckEnds) {
    FixtureTree tree;
    cleanCourse(tree);
    ASSERT_EQ(::mkfifo(tree.path("info/coada.htm").constData(), 0644), 0);
    const CheckRun run = runCheck({}, QString::fromUtf8(tree.root()));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "info/coada.htm: eroare: pagina nu este un fisier obisnuit (FIFO): Velnor nu il deschide\n"
                       "velnor-check: 7 pagini verificate: 1 eroare, 0 avertismente\n");
}

// An empty name is no folder: taken for the current one, the paths began with "/".
TEST(CheckProgram, emptyFolderName_exitsTwo) {
    FixtureTree tree;
    cleanCourse(tree);
    const CheckRun run = runCheck({QString()}, QString::fromUtf8(tree.root()));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.rfind("velnor-check: numele folderului este gol\n", 0) == 0) << run.err;
}

TEST(CheckProgram, options_helpAndUnknown) {
    const CheckRun help = runCheck({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.rfind("folosire: velnor-check [--routes] [--internet] [FOLDER]\n", 0) == 0);
    const CheckRun unknown = runCheck({QStringLiteral("--nimic")});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.rfind("velnor-check: optiune necunoscuta: --nimic\n", 0) == 0);
    EXPECT_EQ(runCheck({QStringLiteral("a"), QStringLiteral("b")}).status, 2);
}

} // namespace
