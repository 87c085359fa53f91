// A panel's mouse events on their own: clicks, double clicks and any button.
#include "gui/guitest.h"
#include "window/panel.h"

#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// Records the panel's signals as words in the order they arrive, so a case compares one string.
// The window owns the panel as its Qt parent, so nothing deletes m_panel here.
class PanelEvents : public testing::Test {
protected:
    void SetUp() override {
        m_window.resize(200, 100);
        m_panel = new Panel(&m_window);
        // In window coordinates the panel covers x 10 to 109 and y 10 to 59, which decides the
        // points that the cases use.
        m_panel->setGeometry(10, 10, 100, 50);
        QObject::connect(m_panel, &Panel::clicked, [this] { m_events.append(QStringLiteral("click")); });
        QObject::connect(m_panel, &Panel::mouseDown, [this] { m_events.append(QStringLiteral("down")); });
        QObject::connect(m_panel, &Panel::mouseUp, [this] { m_events.append(QStringLiteral("up")); });
        m_window.show();
        ASSERT_TRUE(waitForExposed(&m_window));
    }

    // Events go to the native window, so Qt itself picks the widget under the point. The handle
    // exists once the window is shown.
    QWindow* handle() { return m_window.windowHandle(); }

    QWidget m_window;
    Panel* m_panel = nullptr;
    QStringList m_events;
};

} // namespace

TEST_F(PanelEvents, leftClick_downUpClick) {
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    EXPECT_EQ(m_events.join(QLatin1Char(' ')).toStdString(), "down up click");
}

TEST_F(PanelEvents, doubleClick_oneClickOnly) {
    // The second press arrives as a double-click event: it gives another down and up, but no
    // second click.
    QTest::mouseDClick(handle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    EXPECT_EQ(m_events.join(QLatin1Char(' ')).toStdString(), "down up click down up");
}

TEST_F(PanelEvents, rightButton_downUp_noClick) {
    QTest::mouseClick(handle(), Qt::RightButton, Qt::NoModifier, QPoint(50, 30));
    EXPECT_EQ(m_events.join(QLatin1Char(' ')).toStdString(), "down up");
}

TEST_F(PanelEvents, releasedOutside_noClick) {
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    // (150, 80) lies outside the panel, yet the release still reaches it, because Qt keeps sending
    // mouse events to the widget where the press began.
    QTest::mouseMove(handle(), QPoint(150, 80));
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    EXPECT_EQ(m_events.join(QLatin1Char(' ')).toStdString(), "down up");
}

TEST_F(PanelEvents, sameColour_noRepaintRequested_newColour_repaints) {
    m_panel->setColor(QColor(1, 2, 3));
    // Lets the first colour's repaint pass before counting starts.
    ASSERT_TRUE(letLoopTurn());
    PaintCounter paints({m_panel});
    m_panel->setColor(QColor(1, 2, 3));
    ASSERT_TRUE(letLoopTurn()); // a repaint asked for would come in these turns
    EXPECT_EQ(paints.count(), 0);
    m_panel->setColor(QColor(4, 5, 6));
    EXPECT_TRUE(waitUntil([&] { return paints.count() > 0; }, 2000));
}
