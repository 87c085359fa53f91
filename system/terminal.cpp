#include "system/terminal.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

namespace velnor {

namespace {

// xterm's window for its default font ("fixed", 6 x 13 pixels a character), inside a border of 2
// pixels on each side; uxterm, lxterm and koi8rxterm start xterm with their own options first.
constexpr int CellWidth = 6;
constexpr int CellHeight = 13;
constexpr int Border = 2;

// X's geometry for a window of whole characters inside place, at its top-left corner.
QString xtermGeometry(const QRect& place) {
    const int columns = std::max(1, (place.width() - 2 * Border) / CellWidth);
    const int rows = std::max(1, (place.height() - 2 * Border) / CellHeight);
    return QStringLiteral("%1x%2+%3+%4").arg(columns).arg(rows).arg(place.x()).arg(place.y());
}

// The name of the file that terminal is, every link followed.
QString realName(const QString& terminal) {
    const QString real = QFileInfo(terminal).canonicalFilePath();
    return QFileInfo(real.isEmpty() ? terminal : real).fileName();
}

// The VTE terminals, in the order they are preferred; Debian's wrappers (gnome-terminal.wrapper, ...)
// that x-terminal-emulator may name are theirs too.
const char* const ReadableTerminals[] = {"gnome-terminal", "mate-terminal", "xfce4-terminal"};

} // namespace

TerminalFamily terminalFamily(const QString& terminal) {
    const QString name = realName(terminal);
    if (name == QLatin1String("xterm") || name == QLatin1String("uxterm") || name == QLatin1String("lxterm") ||
        name == QLatin1String("koi8rxterm")) {
        return TerminalFamily::Xterm;
    }
    if (name == QLatin1String("gnome-terminal")) {
        return TerminalFamily::Gnome;
    }
    if (name == QLatin1String("mate-terminal")) {
        return TerminalFamily::Mate;
    }
    if (name == QLatin1String("xfce4-terminal")) {
        return TerminalFamily::Xfce;
    }
    return TerminalFamily::Alternative;
}

bool terminalIsReadable(const QString& terminal) {
    QString name = realName(terminal);
    if (name.endsWith(QLatin1String(".wrapper"))) {
        name.chop(int(sizeof ".wrapper") - 1);
    }
    return std::any_of(std::begin(ReadableTerminals), std::end(ReadableTerminals),
                       [&name](const char* readable) { return name == QLatin1String(readable); });
}

QString findTerminal(const QStringList& searchPaths) {
    const QString desktops = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"), searchPaths);
    if (!desktops.isEmpty() && terminalFamily(desktops) != TerminalFamily::Xterm) {
        return desktops;
    }
    for (const char* name : ReadableTerminals) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name), searchPaths);
        if (!found.isEmpty()) {
            return found;
        }
    }
    if (!desktops.isEmpty()) {
        return desktops;
    }
    return QStandardPaths::findExecutable(QStringLiteral("xterm"), searchPaths);
}

QStringList terminalArguments(const QString& terminal, const QString& title, const QString& workingFolder,
                              const QStringList& command, const QRect& place) {
    const QString folder = QStringLiteral("--working-directory=") + workingFolder;
    const TerminalFamily family = terminalFamily(terminal);
    switch (family) {
    case TerminalFamily::Gnome:
        return QStringList{QStringLiteral("--title=") + title, QStringLiteral("--wait"), folder, QStringLiteral("--")} +
               command;
    case TerminalFamily::Mate:
        return QStringList{QStringLiteral("--disable-factory"), QStringLiteral("--title=") + title, folder,
                           QStringLiteral("-x")} +
               command;
    case TerminalFamily::Xfce:
        return QStringList{QStringLiteral("--disable-server"), QStringLiteral("--title=") + title, folder,
                           QStringLiteral("-x")} +
               command;
    case TerminalFamily::Xterm:
    case TerminalFamily::Alternative:
        break;
    }
    // "-T title" every x-terminal-emulator must take, as Debian's policy says; "-geometry" only
    // xterm's family is known to. "-e" followed by several arguments runs them as one command,
    // exec'd as given: xterm does so, every x-terminal-emulator must, and Debian's wrappers for
    // gnome-terminal, mate-terminal and xfce4-terminal pass such a list on unchanged (only a lone
    // argument after "-e" would be split or handed to a shell).
    QStringList arguments{QStringLiteral("-T"), title};
    if (!place.isEmpty() && family == TerminalFamily::Xterm) {
        arguments << QStringLiteral("-geometry") << xtermGeometry(place);
    }
    return arguments << QStringLiteral("-e") << command;
}

} // namespace velnor
