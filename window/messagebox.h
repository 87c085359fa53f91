#pragma once

#include <QMessageBox>
#include <QString>

namespace velnor {

// Shows a modal box captioned "Velnor" with the text and one OK button, above the program's
// window, and returns when the user has closed it.
void showMessageBox(QMessageBox::Icon icon, const QString& text);

// The exception box: the stop icon, and the message with a full stop where one is missing.
void showExceptionBox(const QString& message);

} // namespace velnor
