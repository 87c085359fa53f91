// On a display with no window manager (a lab machine that runs the program alone) nothing gives a
// new window the keyboard focus: the window takes it itself, so that its keys work at once.
#include "gui/guitest.h"
#include "gui/keytable.h"
#include "window/tfmain.h"
#include "window/windowmanager.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QWindow>

using namespace velnor;
using namespace velnor::guitest;

TEST(NoWindowManager, windowShown_takesTheKeyboardFocusItself) {
    ASSERT_FALSE(windowManagerRuns()) << "this suite runs on a display without a window manager";
    CourseFolder course;
    course.writeStartPages();
    CurrentDir here(course.path());
    TfMain* window = openWindow();
    EXPECT_TRUE(waitUntil([window] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
    EXPECT_TRUE(window->isActiveWindow());
    closeWindow();
}

// A dialog of the window's, closed, leaves the X focus to no one: the window takes it back, so that
// the keys work again at once.
TEST(NoWindowManager, dialogClosed_theWindowTakesTheFocusBack) {
    CourseFolder course;
    course.writeStartPages();
    CurrentDir here(course.path());
    TfMain* window = openWindow();
    ASSERT_TRUE(waitUntil([window] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
    auto* dialog = new QInputDialog(window); // goes with the window
    dialog->setWindowTitle(QStringLiteral("Mergi la linia"));
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == dialog->windowHandle(); }));
    dialog->reject();
    EXPECT_TRUE(waitUntil([window] { return QGuiApplication::focusWindow() == window->windowHandle(); }));
    closeWindow();
}
