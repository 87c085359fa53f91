#pragma once

#include "app/application.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace velnor {

// The entry's own steps: makes the application, then the main window, shows the window and runs
// the message loop; the window goes before the application. When the application or the window
// cannot be made at all, what escaped is reported (in the exception box once the application
// exists, on standard error before) and the result is 1: a start that failed is no success.
// Otherwise the result is 0, when the window has closed.
int runEntry(const std::function<std::unique_ptr<Application>()>& makeApplication,
             const std::function<QWidget*()>& makeWindow);

} // namespace velnor
