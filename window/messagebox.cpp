#include "window/messagebox.h"

#include "core/exception.h"

#include <QApplication>

namespace velnor {

namespace {

// The window a box belongs to: the active one, or else any shown top-level window, so that the
// box stays above a window that is kept on top of the others.
QWidget* boxOwner() {
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !w->inherits("QMessageBox")) {
            return w;
        }
    }
    return nullptr;
}

} // namespace

void showMessageBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QStringLiteral("Velnor"), text, QMessageBox::Ok, boxOwner());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void showExceptionBox(const QString& message) {
    showMessageBox(QMessageBox::Critical, exceptionBoxText(message));
}

} // namespace velnor
