#include "window/offthreadwait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QWindow>
#include <exception>
#include <thread>

namespace velnor {

OffThreadWait::OffThreadWait(std::function<void()> onEscape) : m_onEscape(std::move(onEscape)) {}

OffThreadWait::~OffThreadWait() = default;

bool OffThreadWait::run(const std::function<void()>& work) {
    m_escaped = false;
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QCoreApplication::instance()->installEventFilter(this);
    loop.exec();
    QCoreApplication::instance()->removeEventFilter(this);
    worker.join();
    // What the user did meanwhile reaches the windows after the handler that waited returns.
    for (auto& [receiver, event] : m_held) {
        if (receiver != nullptr) {
            QCoreApplication::postEvent(receiver, event.release());
        }
    }
    m_held.clear();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return m_escaped;
}

bool OffThreadWait::eventFilter(QObject* watched, QEvent* event) {
    // No shortcut fires meanwhile: its key goes on as a key press, which waits with the rest.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Input reaches a window first, then the control under the pointer or with the focus.
    if (!watched->isWindowType() || !event->isInputEvent()) {
        return false;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (!m_escaped) {
            m_escaped = true;
            m_onEscape();
        }
        return true;
    }
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        return true;
    }
    m_held.emplace_back(watched, event->clone());
    return true;
}

} // namespace velnor
