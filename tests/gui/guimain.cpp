// The main of every GUI test binary: the process is set up as the program sets itself up, then
// GoogleTest runs the cases inside the one application object.
#include "app/application.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    // The student's state and the browser's profile in folders of this process's own, never the
    // user's: no run sees another's, parallel runs included (guitest's closeWindow empties them
    // between windows). The cache folder stays the user's: an empty one would have fontconfig build
    // its cache again in every renderer, which holds a page's first paint for seconds.
    const QTemporaryDir user;
    for (const char* name : {"XDG_STATE_HOME", "XDG_DATA_HOME"}) {
        const QString folder = user.path() + QLatin1Char('/') + QLatin1String(name).toString().toLower();
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
    const std::unique_ptr<velnor::Application> app = velnor::createApplication(argc, argv);
    return RUN_ALL_TESTS();
}
