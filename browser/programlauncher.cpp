#include "browser/programlauncher.h"

#include <QProcess>
#include <QStandardPaths>

namespace velnor {

namespace {

// A fixed script: the folder and the program arrive as "$1" and "$2" and are never
// part of the script's text, so no character of a path is interpreted. The terminal
// waits for Enter after the program ends, so the student can read its output.
const QString HoldScript =
    QStringLiteral("cd -- \"$1\" && \"$2\"; "
                   "printf '\\n%s' 'Programul s-a incheiat. Apasati Enter pentru a inchide fereastra.'; "
                   "read -r _");

} // namespace

QString findTerminal(const QStringList& searchPaths) {
    for (const QString& name : {QStringLiteral("x-terminal-emulator"), QStringLiteral("xterm")}) {
        const QString found = QStandardPaths::findExecutable(name, searchPaths);
        if (!found.isEmpty()) {
            return found;
        }
    }
    return {};
}

LaunchCommand launchCommand(const QString& terminal, const QString& programPath, const QString& workingFolder) {
    if (terminal.isEmpty()) {
        return {programPath, {}};
    }
    // "-e" followed by several arguments runs them as one command, exec'd as given:
    // xterm does so, every x-terminal-emulator must, and Debian's wrappers for
    // gnome-terminal, mate-terminal and xfce4-terminal pass such a list on unchanged
    // (only a lone argument after "-e" would be split or handed to a shell).
    return {terminal,
            {QStringLiteral("-e"), QStringLiteral("/bin/sh"), QStringLiteral("-c"), HoldScript, QStringLiteral("sh"),
             workingFolder, programPath}};
}

bool startProgram(const QString& programPath, const QString& workingFolder, qint64* pid) {
    const LaunchCommand command = launchCommand(findTerminal(), programPath, workingFolder);
    return QProcess::startDetached(command.program, command.arguments, workingFolder, pid);
}

} // namespace velnor
