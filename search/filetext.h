#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace velnor {

// The text of a listed file as the viewer shows it: the whole file, every line in full;
// CR LF and LF both end a line (no stray character at a CR LF end), empty lines kept, a
// last line without a line break kept. A file that is valid UTF-8 is read as UTF-8, any
// other as Latin-1, so that no byte is lost. path holds the file system's raw bytes.
// No value when the file cannot be opened or is not a regular file.
std::optional<QString> readFileText(const QByteArray& path);

} // namespace velnor
