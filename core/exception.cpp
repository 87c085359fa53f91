/*
 * Keeps the message a second time as UTF-8, because what() returns a pointer that must stay valid
 * after the call.
 */
#include "core/exception.h"

namespace velnor {

Exception::Exception(const QString& message) : m_message(message), m_utf8(message.toUtf8()) {}

const char* Exception::what() const noexcept {
    return m_utf8.constData();
}

QString exceptionBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + QLatin1Char('.');
    }
    return message;
}

} // namespace velnor
