#pragma once

#include "system/terminal.h"

#include <QRect>
#include <QString>
#include <QStringList>

namespace velnor {

// A process to start: the program and its arguments as a list, never a shell string.
struct LaunchCommand {
    QString program;
    QStringList arguments;
};

// The command that runs programPath in workingFolder inside terminal, keeping the
// terminal open after the program ends so its output can be read; the program alone
// when terminal is empty. The paths travel as separate arguments only. The terminal's
// window is titled with the program's file name and, for a terminal of xterm's family,
// opens over place (terminalArguments).
LaunchCommand launchCommand(const QString& terminal, const QString& programPath, const QString& workingFolder,
                            const QRect& place = {});

// What came of starting a program: started, or why not (Romanian, for the student).
struct StartResult {
    bool started = false;
    QString why;
};

// Starts programPath detached in workingFolder, inside the terminal when there is one, whose window
// opens over place as launchCommand says; it runs on after Velnor exits. A program that is not a
// regular file with the execute bit is not started; nor is one whose terminal cannot be. The
// process's id goes to pid when it started.
StartResult startProgram(const QString& programPath, const QString& workingFolder, const QRect& place = {},
                         qint64* pid = nullptr);

// Starts program with its arguments detached in workingFolder inside the terminal, titled title;
// the program itself keeps the terminal open as long as it should. Without a terminal it is not
// started: it needs one to talk to the student.
StartResult startInTerminal(const QString& program, const QStringList& arguments, const QString& workingFolder,
                            const QString& title, qint64* pid = nullptr);

// The box's text when a program could not be started.
QString programNotStartedText(const QString& programPath, const QString& why);

} // namespace velnor
