/*
 * Works out the folder's path from the environment at each call and tidies it, without creating
 * the folder or checking that it exists.
 */
#include "state/statefolder.h"

#include <QDir>

namespace velnor {

QString stateFolder() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(state)) {
        return QDir::cleanPath(state + QStringLiteral("/velnor"));
    }
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home)) {
        return QDir::cleanPath(home + QStringLiteral("/.local/state/velnor"));
    }
    return QString();
}

} // namespace velnor
