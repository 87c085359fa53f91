#pragma once

#include <QString>

namespace velnor {

// What keeps the program from starting, as one line for standard error; empty when nothing does.
// The window needs a display: an X server (DISPLAY), a Wayland compositor (WAYLAND_DISPLAY) or a
// Qt platform chosen explicitly (QT_QPA_PLATFORM).
QString missingDisplayMessage(const QByteArray& display, const QByteArray& waylandDisplay,
                              const QByteArray& qpaPlatform);

// Whether Qt will open the window on the X server named by DISPLAY (its xcb platform): DISPLAY is
// set and no platform is chosen, or xcb is. Qt aborts the program when that server does not answer,
// so the entry asks it first.
bool opensOnX11(const QByteArray& display, const QByteArray& qpaPlatform);

// The line for standard error when the X display named by DISPLAY cannot be opened.
QString unopenedDisplayMessage(const QByteArray& display);

// The process's current directory as a full path, its bytes kept (see pathFromBytes), or an empty string with *error
// set to why, in Romanian (reasonText), when it cannot be read (for instance when the folder has been deleted).
QString currentDirectory(QString* error);

// The line for standard error when the start folder cannot be read, reason as currentDirectory gives it.
QString unreadStartFolderMessage(const QString& reason);

} // namespace velnor
