#pragma once

#include <QString>

namespace velnor {

// The course a window shows or a checker reads: where it lives and where its example programs are
// started from. Both keep the file system's bytes as pathFromBytes keeps them.
struct Course {
    // The course folder: the start folder, "/" as separator (baseFolderFrom).
    QString BaseFolder;
    // The current section's programs folder: a fragment with the native separator at both ends,
    // appended to BaseFolder.
    QString ProgramsFolder = QStringLiteral("/progs/");

    // The folder example programs start from, and in.
    QString programsPath() const { return BaseFolder + ProgramsFolder; }
};

} // namespace velnor
