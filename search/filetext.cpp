#include "search/filetext.h"

#include "search/filetextstream.h"

namespace velnor {

std::optional<QString> readFileText(const QByteArray& path) {
    FileTextStream stream(path);
    if (!stream.isOpen()) {
        return std::nullopt;
    }
    QString text;
    while (std::optional<FileTextStream::Piece> piece = stream.next()) {
        text += piece->text;
    }
    return text;
}

} // namespace velnor
