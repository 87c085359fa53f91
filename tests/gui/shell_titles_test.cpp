// What the desktop and the pointer show of the window: its title on the X server as a window
// manager reads it, a box's caption, and the exit arrow's tooltip.
#include "gui/guitest.h"
#include "window/formcontrols.h"
#include "window/messagebox.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// The title a window manager shows for an X window: its _NET_WM_NAME, in UTF-8.
QString xTitle(WId window) {
    // Null on any platform but X11: the case then fails with a message instead of going on without
    // a connection.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        ADD_FAILURE() << "not on X11";
        return {};
    }
    xcb_connection_t* connection = x11->connection();
    // Asks the server for the atom of a name; the 0 lets it create one that does not exist yet.
    // The reply is allocated by xcb and freed here, which is harmless when it is null.
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    // The length is counted in units of 4 bytes, so 1024 reads up to 4096 bytes of title.
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window), atom("_NET_WM_NAME"),
                                                atom("UTF8_STRING"), 0, 1024),
                               nullptr);
    QString title;
    if (reply != nullptr) {
        // The value is not zero-terminated, so its length is passed, and it lies inside the reply,
        // so it is copied before the reply is freed.
        title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                  xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return title;
}

// Runs the event loop until a widget that `wanted` accepts is shown, then runs `seen` on it; false
// when none is by the bound.
class ShownWatch final : public QObject {
public:
    // A filter on the application sees the events of all widgets, so the one awaited need not
    // exist yet. Create the watch before whatever shows the widget.
    ShownWatch(std::function<bool(QWidget*)> wanted, std::function<void(QWidget*)> seen)
        : m_wanted(std::move(wanted)), m_seen(std::move(seen)) {
        qApp->installEventFilter(this);
    }
    ~ShownWatch() override { qApp->removeEventFilter(this); }
    ShownWatch(const ShownWatch&) = delete;
    ShownWatch& operator=(const ShownWatch&) = delete;

    bool wait(int boundMs) {
        if (!m_done) {
            // The loop is the timer's context: if this object is gone before the bound, the timer
            // does nothing.
            QTimer::singleShot(boundMs, &m_loop, &QEventLoop::quit);
            m_loop.exec();
        }
        return m_done;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only the first accepted top-level widget counts; m_done shuts out later ones.
        if (event->type() == QEvent::Show && !m_done && widget != nullptr && widget->isWindow() && m_wanted(widget)) {
            m_done = true;
            // Once the show is over.
            QTimer::singleShot(0, widget, [this, widget] {
                // Runs before the loop quits, so its results are ready when the waiting caller
                // goes on. The widget is the timer's context, so one deleted in the meantime is
                // not touched.
                m_seen(widget);
                m_loop.quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QWidget*)> m_wanted;
    std::function<void(QWidget*)> m_seen;
    QEventLoop m_loop;
    bool m_done = false;
};

class TitlesTest : public testing::Test {
protected:
    void SetUp() override {
        m_course.writeStartPages();
        // The start pages are written and the current directory is set before the window opens.
        m_here = std::make_unique<CurrentDir>(m_course.path());
        m_window = openWindow();
    }
    void TearDown() override { closeWindow(); }

    CourseFolder m_course;
    // Declared after m_course and so destroyed before the folder.
    std::unique_ptr<CurrentDir> m_here;
    TfMain* m_window = nullptr;
};

} // namespace

TEST_F(TitlesTest, windowTitle_namesTheProgramOnce_boxesStayCaptionedVelnor) {
    EXPECT_EQ(xTitle(m_window->winId()).toStdString(),
              QStringLiteral("Velnor - %1").arg(QLatin1String(creditLine)).toStdString());

    QString boxTitle;
    ShownWatch box([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                   [&boxTitle](QWidget* w) {
                       // The title is read while the box is still up; accept() then closes it.
                       boxTitle = xTitle(w->winId());
                       static_cast<QMessageBox*>(w)->accept();
                   });
    // Delayed until wait() runs the loop, so the box appears with the watch already in place.
    QTimer::singleShot(0, [] { showMessageBox(QMessageBox::NoIcon, QStringLiteral("EROARE: proba")); });
    ASSERT_TRUE(box.wait(10000));
    EXPECT_EQ(boxTitle.toStdString(), "Velnor");
}

TEST_F(TitlesTest, pointerOverTheExitArrow_tooltipSaysIesire) {
    // Qt shows tooltips in the active window.
    m_window->activateWindow();
    // Checked first, because if the window already has the focus no change would be signalled and
    // the loop would only run out its 5 seconds. After a timeout the assertion below fails the
    // case.
    if (QGuiApplication::focusWindow() != m_window->windowHandle()) {
        QEventLoop active;
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &active, [&] {
            if (QGuiApplication::focusWindow() == m_window->windowHandle()) {
                active.quit();
            }
        });
        QTimer::singleShot(5000, &active, &QEventLoop::quit);
        active.exec();
    }
    ASSERT_EQ(QGuiApplication::focusWindow(), m_window->windowHandle());
    // QTipLabel is private to Qt, so it can only be recognized by its class name. Nothing is done
    // with the label, as its being shown is enough to end the wait.
    ShownWatch tip([](QWidget* w) { return w->inherits("QTipLabel"); }, [](QWidget*) {});
    QTest::mouseMove(m_window->windowHandle(), windowPoint(form(m_window).btnExit));
    ASSERT_TRUE(tip.wait(10000)) << "no tooltip";
    EXPECT_EQ(QToolTip::text().toStdString(), "Iesire");
}
