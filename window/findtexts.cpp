#include "window/findtexts.h"

namespace velnor {

QString findCountText(int current, int total) {
    if (total <= 0) {
        return QStringLiteral("Nu a fost gasit");
    }
    return QStringLiteral("%1 din %2").arg(current).arg(total);
}

QString notInShownText() {
    return QStringLiteral("Nu apare in textul afisat");
}

} // namespace velnor
