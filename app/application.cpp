#include "app/application.h"

#include "window/report.h"

#include <QFont>
#include <QIcon>
#include <QLoggingCategory>
#include <algorithm>
#include <unistd.h>

namespace velnor {

namespace {

// The window asks for the fonts by their Windows names; these Debian fonts stand in for them
// (Liberation is metric-compatible with Arial and Courier New).
void substituteFonts() {
    const struct {
        const char* asked;
        const char* given;
    } substitutes[] = {
        {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},   {"Courier New", "Liberation Mono"},
        {"Verdana", "DejaVu Sans"},           {"Arial Black", "DejaVu Sans"},
    };
    for (const auto& s : substitutes) {
        QFont::insertSubstitution(QString::fromLatin1(s.asked), QString::fromLatin1(s.given));
    }
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportException(std::current_exception());
    }
    return false;
}

QByteArray chromiumFlags(const QByteArray& given) {
    QList<QByteArray> flags = given.simplified().split(' ');
    flags.removeAll(QByteArray());
    // Qt WebEngine guesses the encoding of a page that declares none from its bytes, weighing the
    // guess by the interface language: Romanian, the course's, so that a page of Romanian text reads
    // in windows-1250 as the checker and the viewer read it (one of little text is still guessed
    // ISO-8859-2, the same in the Romanian letters). A language of the user's own stands.
    if (std::none_of(flags.begin(), flags.end(),
                     [](const QByteArray& flag) { return flag == "--lang" || flag.startsWith("--lang="); })) {
        flags.append("--lang=ro");
    }
    // Chromium may bring a page back from its back/forward cache instead of loading it again; such a
    // restore is no load, and nothing makes sure that the link rules are asked about it. With the
    // cache off every step through the history is a load that the rules decide. Chromium reads one
    // --disable-features, the last: the cache joins the user's list, if there is one.
    const QByteArray disable = "--disable-features=";
    const auto userList =
        std::find_if(flags.rbegin(), flags.rend(), [&](const QByteArray& flag) { return flag.startsWith(disable); });
    if (userList == flags.rend()) {
        flags.append(disable + "BackForwardCache");
    } else if (!userList->mid(disable.size()).split(',').contains("BackForwardCache")) {
        userList->append(userList->size() > disable.size() ? ",BackForwardCache" : "BackForwardCache");
    }
    return flags.join(' ');
}

std::unique_ptr<Application> createApplication(int& argc, char** argv) {
    // Chromium cannot run its sandbox as root; everyone else keeps it.
    if (::geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    // A page's content reaches the accessibility bus only when Qt WebEngine 6.4 is told so before it
    // starts (the default from 6.6); a setting of the user's own stands.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY")) {
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", chromiumFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")));
    // Qt WebEngine shares its OpenGL context with the widgets; this must precede the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto app = std::make_unique<Application>(argc, argv);
    // Qt WebEngine lists its start-up settings on standard error; the program's users have no use
    // for them (QT_LOGGING_RULES still turns them on).
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // The name boxes without a caption of their own and the desktop show. No display name: Qt
    // would add it to every window's title ("Velnor - FCIM QZ-417 Rusu — Velnor"); the display name
    // read back is this name all the same.
    QApplication::setApplicationName(QStringLiteral("Velnor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/velnor.ico")));
    substituteFonts();
    return app;
}

} // namespace velnor
