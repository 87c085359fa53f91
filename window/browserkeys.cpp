#include "window/browserkeys.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QWidget>

namespace velnor {

namespace {

struct KeyOf {
    QKeyCombination key;
    BrowserKeys::Action action;
};

// Ctrl+= is Ctrl+plus without Shift on keyboards where "+" sits above "=".
const KeyOf Keys[] = {
    {Qt::ALT | Qt::Key_Left, BrowserKeys::Action::Back},
    {Qt::ALT | Qt::Key_Right, BrowserKeys::Action::Forward},
    {QKeyCombination(Qt::Key_F5), BrowserKeys::Action::Reload},
    {Qt::CTRL | Qt::Key_Plus, BrowserKeys::Action::ZoomIn},
    {Qt::CTRL | Qt::Key_Equal, BrowserKeys::Action::ZoomIn},
    {Qt::CTRL | Qt::Key_Minus, BrowserKeys::Action::ZoomOut},
    {Qt::CTRL | Qt::Key_0, BrowserKeys::Action::ZoomReset},
    {Qt::CTRL | Qt::Key_P, BrowserKeys::Action::Print},
};

bool isBackOrForward(Qt::MouseButton button) {
    return button == Qt::BackButton || button == Qt::ForwardButton;
}

} // namespace

BrowserKeys::BrowserKeys(QWidget* window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler)) {
    for (const KeyOf& key : Keys) {
        auto* shortcut = new QShortcut(QKeySequence(key.key), window);
        shortcut->setContext(Qt::WindowShortcut);
        const Action action = key.action;
        connect(shortcut, &QShortcut::activated, this, [this, action] { m_handler(action); });
    }
    // The mouse buttons go to the control under the pointer, which the browser's view takes for
    // itself: they are caught before any control sees them.
    qApp->installEventFilter(this);
}

BrowserKeys::~BrowserKeys() {
    qApp->removeEventFilter(this);
}

bool BrowserKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick) {
        return false;
    }
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (!isBackOrForward(button)) {
        return false;
    }
    const QWidget* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != m_window) {
        return false;
    }
    // One step per press; its release and the double-click event after a second press add none.
    if (type == QEvent::MouseButtonPress) {
        m_handler(button == Qt::BackButton ? Action::Back : Action::Forward);
    }
    return true;
}

} // namespace velnor
