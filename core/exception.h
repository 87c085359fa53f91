#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace velnor {

// The program's own exception: its message is what the exception box shows.
class Exception : public std::exception {
public:
    explicit Exception(const QString& message);

    const QString& message() const { return m_message; }
    const char* what() const noexcept override;

private:
    QString m_message;
    QByteArray m_utf8;
};

// The text of the exception box for a message: a full stop is added when the message is not
// empty and its last character codes above ".", so "x" and "7" gain one and "." or "!" do not.
QString exceptionBoxText(const QString& message);

} // namespace velnor
