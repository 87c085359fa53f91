#include "window/announcer.h"

#include "window/formaccessible.h"

#include <QAccessible>
#include <QEvent>

namespace velnor {

Announcer::Announcer(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    FormAccessible::setRole(this, QAccessible::Notification);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::say(const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    // Hidden first, so that the same text said again is a new showing.
    hide();
    setAccessibleName(text);
    show();
    lower();
    QAccessibleEvent shown(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
}

void Announcer::sayWhenShown(QWidget* widget, std::function<QString()> text) {
    m_shownTexts.insert(widget, std::move(text));
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, [this, widget] { m_shownTexts.remove(widget); });
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
    // Shown by the program, not with the window it is in.
    if (event->type() == QEvent::ShowToParent) {
        const auto text = m_shownTexts.constFind(watched);
        if (text != m_shownTexts.constEnd()) {
            say((*text)());
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace velnor
