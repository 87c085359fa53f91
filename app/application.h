#pragma once

#include <QApplication>
#include <exception>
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

// Sets the process up the way the program runs, for the program and its GUI tests alike:
// Chromium's sandbox off only when running as root, what Qt WebEngine needs before the
// application object exists, then the application with its name "Velnor", icon and the
// font substitutes for the fonts the window asks for.
std::unique_ptr<Application> createApplication(int& argc, char** argv);

// Shows a caught exception in the exception box: our own with its message, the silent abort
// not at all, any other with no text. Without an application object it goes to standard error.
void reportException(const std::exception_ptr& error);

// Runs a piece of the program and reports what escapes it, as the application does for handlers.
template <typename Work> void runReported(Work&& work) {
    try {
        work();
    } catch (...) {
        reportException(std::current_exception());
    }
}

} // namespace velnor
