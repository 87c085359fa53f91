#include "app/entry.h"

#include "window/report.h"

namespace velnor {

int runEntry(const std::function<std::unique_ptr<Application>()>& makeApplication,
             const std::function<QWidget*()>& makeWindow) {
    std::unique_ptr<Application> app;
    std::unique_ptr<QWidget> window;
    try {
        app = makeApplication();
        window.reset(makeWindow());
    } catch (...) {
        reportException(std::current_exception());
        return 1;
    }
    window->show();
    app->exec();
    window.reset();
    return 0;
}

} // namespace velnor
