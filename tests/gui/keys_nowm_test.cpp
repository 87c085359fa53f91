// On a display with no window manager (a lab machine that runs the program alone) nothing gives a
// new window the keyboard focus: the window takes it itself, so that its keys work at once.
#include "gui/guitest.h"
#include "gui/keytable.h"
#include "window/tfmain.h"
#include "window/windowmanager.h"

#include <QGuiApplication>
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
