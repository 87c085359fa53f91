#include "search/hitlist.h"

namespace velnor {

QString noDocumentsLine(const QString& word) {
    return QStringLiteral("...Nu au fost gasite documente sa contina '") + word + QStringLiteral("'.");
}

bool isNoDocumentsLine(const QString& item) {
    return item.contains(QLatin1String("...Nu"));
}

bool opensInBrowser(const QString& item) {
    return item.contains(QLatin1String(".htm"));
}

} // namespace velnor
