#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace velnor {

// The whole text of a listed file as the viewer shows it (see FileTextStream), read at once.
// path holds the file system's raw bytes. No value when the file cannot be opened or is not a
// regular file.
std::optional<QString> readFileText(const QByteArray& path);

} // namespace velnor
