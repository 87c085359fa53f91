#include "app/application.h"
#include "app/startcheck.h"
#include "ui/tfmain.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    const QString noDisplay =
        velnor::missingDisplayMessage(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), qgetenv("QT_QPA_PLATFORM"));
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return 1;
    }
    // The course is read from the start folder: without it there is nothing to show.
    QString error;
    if (velnor::currentDirectory(&error).isEmpty()) {
        std::fprintf(stderr, "velnor: the start folder cannot be read (%s); start the program from the course folder\n",
                     qPrintable(error));
        return 1;
    }

    std::unique_ptr<velnor::Application> app;
    try {
        app = velnor::createApplication(argc, argv);
        velnor::TfMain::createForm();
    } catch (...) {
        velnor::reportException(std::current_exception());
        delete velnor::fMain;
        return 0;
    }
    velnor::fMain->show();
    app->exec();
    // The window and its browser go before the application object.
    delete velnor::fMain;
    return 0;
}
