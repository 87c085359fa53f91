#include "system/programlauncher.h"

#include "core/filereasons.h"
#include "core/folders.h"

#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velnor {

namespace {

// A fixed script: the folder and the program arrive as "$1" and "$2" and are never
// part of the script's text, so no character of a path is interpreted. The terminal
// waits for Enter after the program ends, so the student can read its output.
// The shell's own words for a program it could not run (126, 127) are English: they are said again
// in Romanian.
const QString HoldScript =
    QStringLiteral("cd -- \"$1\" && \"$2\"; "
                   "case $? in "
                   "126) printf '\\n%s' 'EROARE: programul nu poate fi executat (nu are dreptul de executie "
                   "sau nu este un program).' ;; "
                   "127) printf '\\n%s' 'EROARE: programul nu a fost gasit.' ;; "
                   "esac; "
                   "printf '\\n%s' 'Programul s-a incheiat. Apasati Enter pentru a inchide fereastra.'; "
                   "read -r _");

// Writes all of a value to fd, as far as the pipe takes it; only calls that are safe after fork().
template <typename T> void writeValue(int fd, const T& value) {
    ssize_t written;
    do {
        written = write(fd, &value, sizeof value);
    } while (written < 0 && errno == EINTR);
}

// Reads one value from fd; false at its end (the writer closed it without writing).
template <typename T> bool readValue(int fd, T* value) {
    ssize_t got;
    do {
        got = read(fd, value, sizeof *value);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof *value);
}

// Runs program with arguments in folder, all given as the file system's bytes, as a grandchild in
// a session of its own: it is never our zombie and runs on after we exit. QProcess would turn each
// path into UTF-8 text, which loses the bytes of a course folder whose name is not UTF-8. One pipe,
// closed by a successful exec, brings back the program's id and, when exec or chdir failed, its
// error. Between fork and exec only calls that are safe in a child of a threaded process. Returns 0
// when the program started, else the error (errno) that stopped it.
int spawnDetached(const QByteArray& program, const QList<QByteArray>& arguments, const QByteArray& folder,
                  qint64* pid) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.constData()));
    }
    argv.push_back(nullptr);
    // The browser ignores SIGPIPE; an example program gets the default, as from a shell.
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        return errno;
    }
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (child == 0) {
        setsid();
        const pid_t grandchild = fork();
        if (grandchild != 0) {
            writeValue(report[1], grandchild);
            _exit(grandchild < 0 ? 1 : 0);
        }
        sigaction(SIGPIPE, &defaultAction, nullptr);
        if (chdir(folder.constData()) == 0) {
            execv(program.constData(), argv.data());
        }
        writeValue(report[1], errno);
        _exit(127);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    pid_t started = -1;
    int error = 0;
    const bool forked = readValue(report[0], &started) && started > 0;
    const bool failed = forked && readValue(report[0], &error);
    close(report[0]);
    if (!forked) {
        return EAGAIN;
    }
    if (failed) {
        return error != 0 ? error : ENOEXEC;
    }
    if (pid != nullptr) {
        *pid = started;
    }
    return 0;
}

// Why path cannot be run as a program, or empty.
QString unrunnableReason(const QString& path) {
    struct stat st = {};
    const QByteArray bytes = bytesOfPath(path);
    if (stat(bytes.constData(), &st) != 0) {
        return reasonText(errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return QStringLiteral("nu este un fisier obisnuit");
    }
    if (access(bytes.constData(), X_OK) != 0) {
        return QStringLiteral("nu are dreptul de executie");
    }
    return {};
}

} // namespace

LaunchCommand launchCommand(const QString& terminal, const QString& programPath, const QString& workingFolder,
                            const QRect& place) {
    if (terminal.isEmpty()) {
        return {programPath, {}};
    }
    const QStringList command{QStringLiteral("/bin/sh"), QStringLiteral("-c"), HoldScript,
                              QStringLiteral("sh"),      workingFolder,        programPath};
    return {terminal, terminalArguments(terminal, QFileInfo(programPath).fileName(), workingFolder, command, place)};
}

StartResult startProgram(const QString& programPath, const QString& workingFolder, const QRect& place, qint64* pid) {
    // Checked before: a terminal would only show the shell's English words, and without one
    // nothing at all would be said.
    const QString why = unrunnableReason(programPath);
    if (!why.isEmpty()) {
        return {false, why};
    }
    const QString terminal = findTerminal();
    const LaunchCommand command = launchCommand(terminal, programPath, workingFolder, place);
    QList<QByteArray> arguments;
    arguments.reserve(command.arguments.size());
    for (const QString& argument : command.arguments) {
        arguments.append(bytesOfPath(argument));
    }
    const int error = spawnDetached(bytesOfPath(command.program), arguments, bytesOfPath(workingFolder), pid);
    if (error == 0) {
        return {true, {}};
    }
    if (terminal.isEmpty()) {
        return {false, reasonText(error)};
    }
    return {false, QStringLiteral("terminalul ") + terminal + QStringLiteral(" nu poate fi pornit (") +
                       reasonText(error) + QLatin1Char(')')};
}

StartResult startInTerminal(const QString& program, const QStringList& arguments, const QString& workingFolder,
                            const QString& title, qint64* pid) {
    const QString terminal = findTerminal();
    if (terminal.isEmpty()) {
        return {false, QStringLiteral("nu este instalat niciun terminal (de exemplu pachetul Debian xterm)")};
    }
    QList<QByteArray> bytes;
    for (const QString& argument :
         terminalArguments(terminal, title, workingFolder, QStringList{program} + arguments)) {
        bytes.append(bytesOfPath(argument));
    }
    const int error = spawnDetached(bytesOfPath(terminal), bytes, bytesOfPath(workingFolder), pid);
    if (error == 0) {
        return {true, {}};
    }
    return {false, QStringLiteral("terminalul ") + terminal + QStringLiteral(" nu poate fi pornit (") +
                       reasonText(error) + QLatin1Char(')')};
}

QString programNotStartedText(const QString& programPath, const QString& why) {
    return QStringLiteral("EROARE: Programul ") + programPath + QStringLiteral(" nu poate fi pornit: ") + why +
           QLatin1Char('.');
}

} // namespace velnor
