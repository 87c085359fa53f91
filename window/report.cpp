#include "window/report.h"

#include "core/eabort.h"
#include "core/exception.h"
#include "window/messagebox.h"

#include <QApplication>
#include <cstdio>

namespace velnor {

void reportException(const std::exception_ptr& error) {
    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (const Exception& e) {
        message = e.message();
    } catch (...) {
        // Anything that is not ours is shown as an exception without a message.
    }
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "velnor: %s\n", qPrintable(exceptionBoxText(message)));
        return;
    }
    showExceptionBox(message);
}

} // namespace velnor
