#include "app/application.h"
#include "app/entry.h"
#include "app/xdisplay.h"
#include "core/startcheck.h"
#include "window/tfmain.h"

#include <cstdio>

int main(int, char* argv[]) {
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QString noDisplay = velnor::missingDisplayMessage(display, qgetenv("WAYLAND_DISPLAY"), platform);
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return 1;
    }
    // Qt aborts when the X server it is given does not answer: the student gets a line instead.
    if (velnor::opensOnX11(display, platform) && !velnor::xDisplayOpens(display)) {
        std::fprintf(stderr, "%s\n", qPrintable(velnor::unopenedDisplayMessage(display)));
        return 1;
    }
    // The course is read from the start folder: without it there is nothing to show.
    QString error;
    if (velnor::currentDirectory(&error).isEmpty()) {
        std::fprintf(stderr, "%s\n", velnor::unreadStartFolderMessage(error).toLocal8Bit().constData());
        return 1;
    }

    // The program has no command line, and passes none on: Qt and Chromium would read their own
    // switches from it (a --no-sandbox among them would turn Chromium's sandbox off).
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    return velnor::runEntry([&] { return velnor::createApplication(qtArgc, qtArgv); },
                            [] { return velnor::TfMain::createForm(); });
}
