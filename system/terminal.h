#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

namespace velnor {

// Whose options a terminal program takes, known from its file's name (a link followed to the file
// it names, as x-terminal-emulator is).
enum class TerminalFamily {
    Xterm,      // xterm, uxterm, lxterm, koi8rxterm: -T, -geometry, -e
    Gnome,      // gnome-terminal 3.46: --title, --wait, --working-directory, --
    Mate,       // mate-terminal 1.26: --disable-factory, --title, --working-directory, -x
    Xfce,       // xfce4-terminal 1.0: --disable-server, --title, --working-directory, -x
    Alternative // any other x-terminal-emulator (Debian's wrappers among them): -T and -e, as Debian's policy says
};

TerminalFamily terminalFamily(const QString& terminal);

// Whether a screen reader can read the terminal's text: the terminals built on VTE can (GTK's
// accessibility gives Orca their text), xterm's family cannot.
bool terminalIsReadable(const QString& terminal);

// The terminal emulator that console programs run in, the first of: the desktop's default
// (x-terminal-emulator) unless it is of xterm's family; a VTE terminal (gnome-terminal,
// mate-terminal, xfce4-terminal, in this order); x-terminal-emulator whatever it is; xterm; else
// none (empty). searchPaths empty means the PATH of the process.
QString findTerminal(const QStringList& searchPaths = {});

// The terminal's arguments for a window titled title that runs command (the program, then its
// arguments, each one argument, never a shell string) in workingFolder. The process started lasts
// as long as the window's program: terminals that would hand the window to a process of theirs
// already running are told not to (mate-terminal, xfce4-terminal) or to wait for it (gnome-terminal,
// whose windows its server always makes). A terminal of xterm's family (the one whose size is known from its
// default font) opens over place: a rectangle of the screen in pixels (an empty one leaves it where
// the window manager puts it).
QStringList terminalArguments(const QString& terminal, const QString& title, const QString& workingFolder,
                              const QStringList& command, const QRect& place = {});

} // namespace velnor
