#pragma once

#include <exception>

namespace velnor {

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
