#include "core/folders.h"
#include "system/programlauncher.h"
#include "system/terminal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velnor;

namespace {

// Folder and program names that a shell would take apart or run pieces of.
const QString AwkwardFolder = QStringLiteral("progs $(touch pwned1) `touch pwned2` 'q\" ;&|");
const QString AwkwardProgram = QStringLiteral("a b'c\"$(touch pwned3);x `touch pwned4`.EXE");

bool writeExecutable(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(text);
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A program that writes the folder it runs in to "ran.txt" there.
const QByteArray ReportingProgram = "#!/bin/sh\npwd > ran.txt\necho output-of-the-program\n";

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool waitForFile(const QString& path) {
    for (int i = 0; i < 100 && !QFileInfo::exists(path); ++i) {
        QThread::msleep(50);
    }
    return QFileInfo::exists(path);
}

QStringList pwnedFiles(const QString& root) {
    QStringList found;
    for (const QString& folder : {root, root + QStringLiteral("/") + AwkwardFolder, QDir::currentPath()}) {
        found += QDir(folder).entryList({QStringLiteral("pwned*")}, QDir::Files);
    }
    return found;
}

// What the terminal runs: everything after its "-e" (empty when there is none).
QStringList commandAfterE(const LaunchCommand& command) {
    const qsizetype e = command.arguments.indexOf(QStringLiteral("-e"));
    return e < 0 ? QStringList() : command.arguments.mid(e + 1);
}

} // namespace

TEST(LaunchCommand, noTerminal_startsTheProgramAloneWithoutArguments) {
    const LaunchCommand command =
        launchCommand({}, QStringLiteral("/c/progs/") + AwkwardProgram, QStringLiteral("/c/progs/"));
    EXPECT_EQ(command.program, QStringLiteral("/c/progs/") + AwkwardProgram);
    EXPECT_TRUE(command.arguments.isEmpty());
}

TEST(LaunchCommand, terminal_getsFolderAndProgramAsSeparateArgumentsAfterAFixedScript) {
    const QString plainScript = commandAfterE(launchCommand(QStringLiteral("/usr/bin/xterm"),
                                                            QStringLiteral("/c/p/ex1.EXE"), QStringLiteral("/c/p/")))
                                    .at(2);
    const struct {
        QString folder;
        QString program;
    } cases[] = {
        {QStringLiteral("/c/progs/"), QStringLiteral("/c/progs/ex1.EXE")},
        {QStringLiteral("/srv/curs c/progs/"), QStringLiteral("/srv/curs c/progs/ex 1.EXE")},
        {QStringLiteral("/srv/") + AwkwardFolder + QStringLiteral("/"),
         QStringLiteral("/srv/") + AwkwardFolder + QStringLiteral("/") + AwkwardProgram},
        {QStringLiteral("/srv/-e/"), QStringLiteral("/srv/-e/--help")},
    };
    for (const auto& c : cases) {
        const LaunchCommand command =
            launchCommand(QStringLiteral("/usr/bin/x-terminal-emulator"), c.program, c.folder);
        EXPECT_EQ(command.program, QStringLiteral("/usr/bin/x-terminal-emulator"));
        EXPECT_EQ(command.arguments, (QStringList{QStringLiteral("-T"), QFileInfo(c.program).fileName(),
                                                  QStringLiteral("-e"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                                                  plainScript, QStringLiteral("sh"), c.folder, c.program}))
            << c.program.toStdString();
    }
}

TEST(LaunchCommand, terminalScript_runsTheNamedProgramInItsFolder_interpretsNothing_waitsForEnter) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QStringLiteral("/") + AwkwardFolder + QStringLiteral("/");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeExecutable(folder + AwkwardProgram, ReportingProgram));

    // What the terminal runs: everything after its "-e".
    const QStringList command =
        commandAfterE(launchCommand(QStringLiteral("/usr/bin/xterm"), folder + AwkwardProgram, folder));
    ASSERT_FALSE(command.isEmpty());
    QProcess shell;
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.setWorkingDirectory(root.path());
    shell.start(command.first(), command.mid(1));
    ASSERT_TRUE(shell.waitForStarted());

    // The program has run and its output shows, then the window waits for the student.
    ASSERT_TRUE(waitForFile(folder + QStringLiteral("ran.txt")));
    EXPECT_FALSE(shell.waitForFinished(300));
    shell.write("\n");
    ASSERT_TRUE(shell.waitForFinished(5000));
    const QString output = QString::fromUtf8(shell.readAll());
    EXPECT_TRUE(output.contains(QStringLiteral("output-of-the-program"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Apasati Enter"))) << output.toStdString();

    EXPECT_EQ(readAll(folder + QStringLiteral("ran.txt")).trimmed(), QDir::cleanPath(folder).toUtf8());
    EXPECT_EQ(pwnedFiles(root.path()), QStringList());
}

TEST(LaunchCommand, terminalScript_programTheShellCannotRun_saysSoInRomanian) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QFile plain(root.filePath(QStringLiteral("plain.EXE")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        const char* name;
        const char* said;
    } cases[] = {
        {"plain.EXE", "EROARE: programul nu poate fi executat"},
        {"gone.EXE", "EROARE: programul nu a fost gasit."},
    };
    for (const auto& c : cases) {
        const QStringList command = commandAfterE(
            launchCommand(QStringLiteral("/usr/bin/xterm"), root.filePath(QLatin1String(c.name)), root.path()));
        ASSERT_FALSE(command.isEmpty());
        QProcess shell;
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(command.first(), command.mid(1));
        ASSERT_TRUE(shell.waitForStarted());
        shell.write("\n");
        ASSERT_TRUE(shell.waitForFinished(5000));
        const QString output = QString::fromUtf8(shell.readAll());
        EXPECT_TRUE(output.contains(QLatin1String(c.said))) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("Apasati Enter"))) << output.toStdString();
    }
}

TEST(LaunchCommand, terminalWindow_titledWithTheProgram_xtermsFamilyOverThePlace) {
    // The window's content area on a 1024 x 768 screen; xterm's characters are 6 x 13 pixels
    // inside a border of 2: 145 columns and 53 lines fill it (874 x 693 pixels).
    const QRect contentArea(148, 61, 876, 697);
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    const struct {
        const char* terminal; // what x-terminal-emulator is a link to
        bool placed;
    } cases[] = {
        {"xterm", true},    {"uxterm", true}, {"lxterm", true}, {"koi8rxterm", true}, {"gnome-terminal.wrapper", false},
        {"konsole", false},
    };
    for (const auto& c : cases) {
        const QString real = tools.filePath(QLatin1String(c.terminal));
        ASSERT_TRUE(writeExecutable(real, "#!/bin/sh\n"));
        const QString link = tools.filePath(QStringLiteral("x-terminal-emulator"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(real, link));
        for (const QString& terminal : {link, real}) {
            const QStringList arguments = launchCommand(terminal, QStringLiteral("/c/progs/ex07_pointeri.EXE"),
                                                        QStringLiteral("/c/progs/"), contentArea)
                                              .arguments;
            const QStringList options = arguments.mid(0, arguments.indexOf(QStringLiteral("-e")));
            QStringList expected{QStringLiteral("-T"), QStringLiteral("ex07_pointeri.EXE")};
            if (c.placed) {
                expected << QStringLiteral("-geometry") << QStringLiteral("145x53+148+61");
            }
            EXPECT_EQ(options, expected) << terminal.toStdString();
            EXPECT_EQ(commandAfterE(launchCommand(terminal, QStringLiteral("/c/progs/ex07_pointeri.EXE"),
                                                  QStringLiteral("/c/progs/"))),
                      commandAfterE(launchCommand(terminal, QStringLiteral("/c/progs/ex07_pointeri.EXE"),
                                                  QStringLiteral("/c/progs/"), contentArea)))
                << terminal.toStdString();
        }
        // No place: where the window manager puts it.
        const QStringList unplaced =
            launchCommand(real, QStringLiteral("/c/progs/ex07_pointeri.EXE"), QStringLiteral("/c/progs/")).arguments;
        EXPECT_FALSE(unplaced.contains(QStringLiteral("-geometry"))) << c.terminal;
    }
}

TEST(FindTerminal, prefersTheDesktopDefault_thenXterm_elseNone) {
    QTemporaryDir both;
    QTemporaryDir xtermOnly;
    QTemporaryDir none;
    ASSERT_TRUE(both.isValid() && xtermOnly.isValid() && none.isValid());
    const QByteArray stub = "#!/bin/sh\n";
    ASSERT_TRUE(writeExecutable(both.filePath(QStringLiteral("x-terminal-emulator")), stub));
    ASSERT_TRUE(writeExecutable(both.filePath(QStringLiteral("xterm")), stub));
    ASSERT_TRUE(writeExecutable(xtermOnly.filePath(QStringLiteral("xterm")), stub));
    // Not executable: no terminal.
    QFile plain(none.filePath(QStringLiteral("xterm")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    EXPECT_EQ(findTerminal({both.path()}), both.filePath(QStringLiteral("x-terminal-emulator")));
    EXPECT_EQ(findTerminal({xtermOnly.path()}), xtermOnly.filePath(QStringLiteral("xterm")));
    EXPECT_EQ(findTerminal({none.path(), both.path()}), both.filePath(QStringLiteral("x-terminal-emulator")));
    EXPECT_EQ(findTerminal({none.path()}), QString());
}

namespace {

// Runs a test with a PATH that holds no terminal, so that programs start directly.
class WithoutTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_emptyFolder.isValid());
        m_savedPath = qgetenv("PATH");
        qputenv("PATH", m_emptyFolder.path().toUtf8());
    }
    void TearDown() override { qputenv("PATH", m_savedPath); }

private:
    QTemporaryDir m_emptyFolder;
    QByteArray m_savedPath;
};

qint64 parentOf(qint64 pid) {
    // /proc/<pid>/stat: "pid (name) state ppid ..."; the name may hold spaces.
    const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype end = stat.lastIndexOf(')');
    const QList<QByteArray> fields = stat.mid(end + 2).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : -1;
}

} // namespace

TEST_F(WithoutTerminal, startProgram_runsDetachedInTheWorkingFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QStringLiteral("/") + AwkwardFolder + QStringLiteral("/");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(writeExecutable(folder + AwkwardProgram, "#!/bin/sh\n/bin/sleep 1\npwd > ran.txt\n"));

    qint64 pid = 0;
    ASSERT_TRUE(startProgram(folder + AwkwardProgram, folder, {}, &pid).started);
    ASSERT_GT(pid, 0);
    // Not our child: it runs on when we exit.
    const qint64 parent = parentOf(pid);
    EXPECT_NE(parent, qint64(getpid()));
    EXPECT_NE(parent, -1);

    ASSERT_TRUE(waitForFile(folder + QStringLiteral("ran.txt")));
    QThread::msleep(50);
    EXPECT_EQ(readAll(folder + QStringLiteral("ran.txt")).trimmed(), QDir::cleanPath(folder).toUtf8());
    EXPECT_EQ(pwnedFiles(root.path()), QStringList());
}

TEST_F(WithoutTerminal, startProgram_notARunnableFile_notStarted_saysWhyInRomanian) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QFile plain(root.filePath(QStringLiteral("plain.EXE")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("#!/bin/sh\ntouch ran.txt\n");
    plain.close();
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("folder.EXE")));
    const struct {
        const char* name;
        const char* why;
    } cases[] = {
        {"nothing.EXE", "nu mai exista"},
        {"plain.EXE", "nu are dreptul de executie"},
        {"folder.EXE", "nu este un fisier obisnuit"},
    };
    for (const auto& c : cases) {
        const StartResult result = startProgram(root.filePath(QLatin1String(c.name)), root.path());
        EXPECT_FALSE(result.started) << c.name;
        EXPECT_EQ(result.why, QLatin1String(c.why)) << c.name;
    }
    EXPECT_EQ(programNotStartedText(QStringLiteral("/c/p/x.EXE"), QStringLiteral("nu mai exista")),
              QStringLiteral("EROARE: Programul /c/p/x.EXE nu poate fi pornit: nu mai exista."));
    QThread::msleep(200);
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("ran.txt"))));
}

TEST(StartProgram, terminalThatCannotStart_notStarted_saysWhichAndWhy) {
    QTemporaryDir tools;
    QTemporaryDir root;
    ASSERT_TRUE(tools.isValid() && root.isValid());
    // A terminal whose interpreter is not there: its exec fails.
    const QString terminal = tools.filePath(QStringLiteral("x-terminal-emulator"));
    ASSERT_TRUE(writeExecutable(terminal, "#!/nonexistent/interpreter\n"));
    ASSERT_TRUE(writeExecutable(root.filePath(QStringLiteral("ex1.EXE")), "#!/bin/sh\n"));
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(tools.path()));
    const StartResult result = startProgram(root.filePath(QStringLiteral("ex1.EXE")), root.path());
    qputenv("PATH", savedPath);
    EXPECT_FALSE(result.started);
    EXPECT_EQ(result.why,
              QStringLiteral("terminalul ") + terminal + QStringLiteral(" nu poate fi pornit (nu mai exista)"));
}

TEST_F(WithoutTerminal, startProgram_folderNameNotUtf8_runsInThatFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The folder's name ends in byte FF; the program gets it as pathFromBytes keeps it.
    const QByteArray folderBytes = QFile::encodeName(root.path()) + "/curs\xff";
    ASSERT_EQ(mkdir(folderBytes.constData(), 0700), 0);
    const QByteArray programBytes = folderBytes + "/ex1.EXE";
    const int fd = open(programBytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0700);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, ReportingProgram.constData(), ReportingProgram.size()), ReportingProgram.size());
    close(fd);

    ASSERT_TRUE(startProgram(pathFromBytes(programBytes), pathFromBytes(folderBytes + "/")).started);
    const QByteArray report = folderBytes + "/ran.txt";
    struct stat seen = {};
    for (int i = 0; i < 100 && stat(report.constData(), &seen) != 0; ++i) {
        QThread::msleep(50);
    }
    QThread::msleep(50);
    QFile ran;
    const int reportFd = open(report.constData(), O_RDONLY);
    ASSERT_GE(reportFd, 0);
    ASSERT_TRUE(ran.open(reportFd, QIODevice::ReadOnly, QFile::AutoCloseHandle));
    EXPECT_EQ(ran.readAll().trimmed(), folderBytes);
    // QTemporaryDir cannot remove a name that is not UTF-8.
    unlink(report.constData());
    unlink(programBytes.constData());
    rmdir(folderBytes.constData());
}

// Which terminal a program runs in (a screen reader's readable one before xterm), and what each
// terminal is told: the window's title, the folder, the command as separate arguments. Fake terminals
// in a temporary PATH stand in for the real ones, each parsing its options as the real one does.

namespace {

// Lays out a folder of stand-in programs: "name" an executable, "name>target" a link to target.
bool layOut(const QString& folder, const QStringList& entries) {
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('>'));
        const QString path = folder + QLatin1Char('/') + parts.first();
        if (parts.size() == 2 ? !QFile::link(folder + QLatin1Char('/') + parts.last(), path)
                              : !writeExecutable(path, "#!/bin/sh\n")) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(FindTerminal, aReadableTerminalBeforeXterm_theDesktopsChoiceFirstUnlessAnXterm) {
    const struct {
        QStringList installed;
        const char* chosen;
    } cases[] = {
        // Debian 12 with xterm alone: x-terminal-emulator is lxterm.
        {{"xterm", "lxterm", "x-terminal-emulator>lxterm"}, "x-terminal-emulator"},
        {{"xterm", "lxterm", "x-terminal-emulator>lxterm", "xfce4-terminal"}, "xfce4-terminal"},
        {{"xterm", "uxterm", "x-terminal-emulator>uxterm", "mate-terminal", "xfce4-terminal"}, "mate-terminal"},
        {{"xterm", "gnome-terminal", "mate-terminal", "xfce4-terminal"}, "gnome-terminal"},
        {{"xterm", "mate-terminal"}, "mate-terminal"},
        // The desktop's own choice, when it is no xterm: a VTE terminal's wrapper, or another terminal.
        {{"xfce4-terminal", "mate-terminal.wrapper", "mate-terminal", "x-terminal-emulator>mate-terminal.wrapper"},
         "x-terminal-emulator"},
        {{"konsole", "x-terminal-emulator>konsole", "gnome-terminal"}, "x-terminal-emulator"},
        {{"xterm"}, "xterm"},
        {{"konsole"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        QTemporaryDir bin;
        ASSERT_TRUE(bin.isValid());
        ASSERT_TRUE(layOut(bin.path(), c.installed));
        const QString chosen = findTerminal({bin.path()});
        EXPECT_EQ(chosen, *c.chosen ? bin.filePath(QLatin1String(c.chosen)) : QString())
            << c.installed.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(TerminalArguments, eachTerminalsOwnOptions_titleFolderAndTheCommandApart) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QRect place(148, 61, 876, 697);
    const QStringList command{QStringLiteral("/srv/-e/--help"), QStringLiteral("a b"), QStringLiteral("--")};
    const struct {
        const char* terminal;
        QStringList options; // before the command
        bool readable;
    } cases[] = {
        {"gnome-terminal", {"--title=ex 1.EXE", "--wait", "--working-directory=/srv/-e/", "--"}, true},
        {"mate-terminal", {"--disable-factory", "--title=ex 1.EXE", "--working-directory=/srv/-e/", "-x"}, true},
        {"xfce4-terminal", {"--disable-server", "--title=ex 1.EXE", "--working-directory=/srv/-e/", "-x"}, true},
        {"xfce4-terminal.wrapper", {"-T", "ex 1.EXE", "-e"}, true},
        {"xterm", {"-T", "ex 1.EXE", "-geometry", "145x53+148+61", "-e"}, false},
        {"konsole", {"-T", "ex 1.EXE", "-e"}, false},
    };
    for (const auto& c : cases) {
        const QString terminal = bin.filePath(QLatin1String(c.terminal));
        ASSERT_TRUE(writeExecutable(terminal, "#!/bin/sh\n"));
        EXPECT_EQ(terminalArguments(terminal, QStringLiteral("ex 1.EXE"), QStringLiteral("/srv/-e/"), command, place),
                  c.options + command)
            << c.terminal;
        EXPECT_EQ(terminalIsReadable(terminal), c.readable) << c.terminal;
        // Known by the file a link names, as x-terminal-emulator is one.
        const QString link = bin.filePath(QStringLiteral("x-terminal-emulator"));
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(terminal, link));
        EXPECT_EQ(terminalArguments(link, QStringLiteral("ex 1.EXE"), QStringLiteral("/srv/-e/"), command, place),
                  c.options + command)
            << c.terminal;
        EXPECT_EQ(terminalIsReadable(link), c.readable) << c.terminal;
    }
}

namespace {

// A stand-in for a terminal: notes its arguments and its working folder, skips its options up to
// the one after which its command follows (as the real terminal parses them), and runs the command
// with no keyboard, so that the closing "press Enter" returns at once.
QByteArray fakeTerminal(const char* commandFollows) {
    return QByteArray("#!/bin/sh\n"
                      "notes=\"$(dirname \"$0\")/notes\"\n"
                      "printf '%s\\n' \"$@\" > \"$notes.args\"\n"
                      "pwd > \"$notes.pwd\"\n"
                      "while [ $# -gt 0 ] && [ \"$1\" != \"") +
           commandFollows +
           "\" ]; do shift; done\n"
           "shift\n"
           "\"$@\" </dev/null > \"$notes.out\" 2>&1\n"
           "touch \"$notes.done\"\n";
}

// The PATH of the process, for the length of a test.
class WithPath {
public:
    explicit WithPath(const QString& folder) : m_saved(qgetenv("PATH")) {
        qputenv("PATH", QFile::encodeName(folder) + ":/usr/bin:/bin");
    }
    ~WithPath() { qputenv("PATH", m_saved); }
    Q_DISABLE_COPY_MOVE(WithPath)

private:
    QByteArray m_saved;
};

} // namespace

TEST(StartInTerminal, eachTerminalRunsTheProgramInItsFolder_titledAsAsked) {
    const struct {
        const char* terminal;
        const char* commandFollows;
        const char* title; // the argument that carries it
    } cases[] = {
        {"gnome-terminal", "--", "--title=Velnor - program.c"},
        {"mate-terminal", "-x", "--title=Velnor - program.c"},
        {"xfce4-terminal", "-x", "--title=Velnor - program.c"},
        {"xterm", "-e", "Velnor - program.c"},
    };
    for (const auto& c : cases) {
        QTemporaryDir bin;
        QTemporaryDir run;
        ASSERT_TRUE(bin.isValid() && run.isValid());
        ASSERT_TRUE(writeExecutable(bin.filePath(QLatin1String(c.terminal)), fakeTerminal(c.commandFollows)));
        // An example program's path and a run's argument, with what a shell would take apart.
        const QString program = run.filePath(QStringLiteral("a b'c $(x).EXE"));
        ASSERT_TRUE(writeExecutable(program, "#!/bin/sh\npwd\nprintf '%s|' \"$@\"\n"));
        const WithPath path(bin.path());
        qint64 pid = 0;
        const StartResult started = startInTerminal(program, {QStringLiteral("-x"), QStringLiteral("two words")},
                                                    run.path(), QStringLiteral("Velnor - program.c"), &pid);
        ASSERT_TRUE(started.started) << c.terminal << " " << started.why.toStdString();
        EXPECT_GT(pid, 0);
        ASSERT_TRUE(waitForFile(bin.filePath(QStringLiteral("notes.done")))) << c.terminal;
        const QList<QByteArray> arguments = readAll(bin.filePath(QStringLiteral("notes.args"))).split('\n');
        EXPECT_TRUE(arguments.contains(c.title)) << c.terminal;
        EXPECT_EQ(readAll(bin.filePath(QStringLiteral("notes.pwd"))).trimmed(), QFile::encodeName(run.path()));
        EXPECT_EQ(readAll(bin.filePath(QStringLiteral("notes.out"))), QFile::encodeName(run.path()) + "\n-x|two words|")
            << c.terminal;
    }
}

TEST(StartProgram, anExampleInAReadableTerminal_runsInItsFolder_titledWithItsName) {
    QTemporaryDir bin;
    QTemporaryDir progs;
    ASSERT_TRUE(bin.isValid() && progs.isValid());
    ASSERT_TRUE(writeExecutable(bin.filePath(QStringLiteral("xfce4-terminal")), fakeTerminal("-x")));
    ASSERT_TRUE(writeExecutable(bin.filePath(QStringLiteral("xterm")), fakeTerminal("-e")));
    const QString program = progs.filePath(QStringLiteral("ex07_pointeri.EXE"));
    ASSERT_TRUE(writeExecutable(program, "#!/bin/sh\necho iesirea-programului\npwd\n"));
    const WithPath path(bin.path());
    ASSERT_EQ(findTerminal(), bin.filePath(QStringLiteral("xfce4-terminal")));
    // The content area's place is xterm's alone.
    ASSERT_TRUE(startProgram(program, progs.path() + QLatin1Char('/'), QRect(148, 61, 876, 697)).started);
    ASSERT_TRUE(waitForFile(bin.filePath(QStringLiteral("notes.done"))));
    const QList<QByteArray> arguments = readAll(bin.filePath(QStringLiteral("notes.args"))).split('\n');
    EXPECT_EQ(arguments.mid(0, 4),
              (QList<QByteArray>{"--disable-server", "--title=ex07_pointeri.EXE",
                                 "--working-directory=" + QFile::encodeName(progs.path()) + "/", "-x"}));
    const QByteArray output = readAll(bin.filePath(QStringLiteral("notes.out")));
    EXPECT_TRUE(output.contains("iesirea-programului\n" + QFile::encodeName(progs.path()) + "\n")) << output.data();
    EXPECT_TRUE(output.contains("Apasati Enter")) << output.data();
}
