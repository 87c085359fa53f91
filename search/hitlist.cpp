#include "search/hitlist.h"

#include "search/textdecoding.h"

namespace velnor {

QString noDocumentsLine(const QString& word) {
    return QStringLiteral("...Nu au fost gasite documente sa contina '") + word + QStringLiteral("'.");
}

QString hitCountText(int files) {
    if (files <= 0) {
        return {};
    }
    if (files == 1) {
        return QStringLiteral("1 fisier contine cuvantul");
    }
    const int lastTwo = files % 100;
    const bool de = lastTwo == 0 || lastTwo >= 20;
    return QString::number(files) +
           (de ? QStringLiteral(" de fisiere contin cuvantul") : QStringLiteral(" fisiere contin cuvantul"));
}

QString unreadableHitText(const QString& name, const QString& why) {
    return QStringLiteral("Fisierul ") + name + QStringLiteral(" nu poate fi citit: ") + why + QLatin1Char('.');
}

QString unreadableCourseText(const QString& folder, const QString& why) {
    return QStringLiteral("Folderul cursului ") + folder + QStringLiteral(" nu poate fi citit: ") + why +
           QLatin1Char('.');
}

bool opensInBrowser(const QByteArray& hit, const QByteArray& root) {
    const QByteArrayView below = hit.startsWith(root) ? QByteArrayView(hit).sliced(root.size()) : QByteArrayView(hit);
    return below.contains(QByteArrayView(".htm"));
}

QByteArray pathBelow(const QByteArray& path, const QByteArray& root) {
    const bool below =
        !root.isEmpty() && path.size() > root.size() && path.startsWith(root) && path[root.size()] == '/';
    return below ? path.mid(root.size() + 1) : path;
}

QString shownName(const QByteArray& path) {
    return withVisibleControls(decodeText(path), ControlsShown::All);
}

} // namespace velnor
