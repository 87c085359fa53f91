#pragma once

#include <QApplication>
#include <memory>

namespace velnor {

// The application object: an exception that escapes any event handler is shown in the
// exception box and the program goes on with the next event.
class Application final : public QApplication {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Application)

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The flags Qt WebEngine starts Chromium with, from the user's own (QTWEBENGINE_CHROMIUM_FLAGS):
// those, the interface language Romanian unless the user names one, and the back/forward cache off.
QByteArray chromiumFlags(const QByteArray& given);

// Sets the process up the way the program runs, for the program and its GUI tests alike:
// Chromium's sandbox off only when running as root, what Qt WebEngine needs before the
// application object exists, then the application with its name "Velnor", icon and the
// font substitutes for the fonts the window asks for.
std::unique_ptr<Application> createApplication(int& argc, char** argv);

} // namespace velnor
