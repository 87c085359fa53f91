#include "window/windowmanager.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace velnor {

void setStaysOnTop(QWidget* window, bool on) {
    Qt::WindowFlags flags = window->windowFlags();
    if (flags.testFlag(Qt::WindowStaysOnTopHint) == on) {
        return;
    }
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // QWidget::setWindowFlags would hide the window to change them. The window system's window
    // takes the change where it stands instead (on X11 its _NET_WM_STATE_ABOVE): neither hidden
    // nor moved. A window not made yet is made with the new flags.
    if (QWindow* handle = window->windowHandle()) {
        handle->setFlags(flags);
    }
    window->overrideWindowFlags(flags);
}

bool windowManagerRuns() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return true;
    }
    xcb_connection_t* connection = x11->connection();
    static const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(name), name), nullptr);
    if (atom == nullptr) {
        return false;
    }
    const xcb_atom_t check = atom->atom;
    std::free(atom);
    if (check == XCB_ATOM_NONE) {
        return false; // no client ever named the atom
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (property == nullptr) {
        return false;
    }
    const bool named = property->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(property) >= 4;
    std::free(property);
    return named;
}

FocusWithoutManager::FocusWithoutManager(QWindow* window) : QObject(window), m_window(window) {
    if (windowManagerRuns()) {
        return;
    }
    window->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FocusWithoutManager::focusWindowChanged);
}

bool FocusWithoutManager::eventFilter(QObject* watched, QEvent* event) {
    // The focus can go only to a window that is on the screen.
    if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
        m_window->removeEventFilter(this);
        m_window->requestActivate();
    } else if (watched != m_window && event->type() == QEvent::Hide) {
        // A dialog that had the focus has gone: the X server gives the focus to no one. Taken back
        // once the dialog is off the screen, unless another dialog holds the window.
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (m_window->isVisible() && QGuiApplication::modalWindow() == nullptr) {
                m_window->requestActivate();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}

void FocusWithoutManager::focusWindowChanged(QWindow* now) {
    // Another window of the application's (a box, a dialog); a focus that goes from the main window
    // to another program's stays there.
    if (now != nullptr && now != m_window) {
        now->installEventFilter(this);
    }
}

} // namespace velnor
