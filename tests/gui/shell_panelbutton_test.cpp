// A button painted as a panel: the panel's pixels for the same properties, the panel's mouse
// events, and Qt's button for keys and a screen reader.
#include "gui/guitest.h"
#include "window/formcontrols.h"
#include "window/panel.h"
#include "window/panelbutton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace velnor;
using namespace velnor::guitest;

namespace {

using Bevel = PanelLook::Bevel;

// The same look given to a panel and to a button.
template <typename Control> void setLook(Control* c, Bevel outer, Bevel inner, const char* caption) {
    c->setBevelOuter(outer);
    c->setBevelInner(inner);
    c->setColor(QColor(38, 84, 140));
    c->setFontColor(Qt::white);
    c->setCaption(QString::fromLatin1(caption));
    c->setFont(layoutFont("Arial", -12));
}

class PanelButtonTest : public testing::Test {
protected:
    void SetUp() override {
        m_window.resize(420, 100);
        m_panel = new Panel(&m_window);
        m_panel->setGeometry(10, 10, 177, 23);
        m_button = new PanelButton(&m_window);
        m_button->setGeometry(210, 10, 177, 23);
        QObject::connect(m_button, &PanelButton::clicked, [this] { m_events.append(QStringLiteral("click")); });
        QObject::connect(m_button, &PanelButton::mouseDown, [this] { m_events.append(QStringLiteral("down")); });
        QObject::connect(m_button, &PanelButton::mouseUp, [this] { m_events.append(QStringLiteral("up")); });
        m_window.show();
        ASSERT_TRUE(waitForExposed(&m_window));
    }

    QString events() { return std::exchange(m_events, {}).join(QLatin1Char(' ')); }
    QWindow* handle() { return m_window.windowHandle(); }
    QPoint buttonAt(QPoint inside = QPoint(50, 10)) const { return m_button->pos() + inside; }

    QWidget m_window;
    Panel* m_panel = nullptr;
    PanelButton* m_button = nullptr;
    QStringList m_events;
};

} // namespace

TEST_F(PanelButtonTest, everyBevelAndCaption_paintsThePanelsPixels) {
    const Bevel bevels[] = {Bevel::None, Bevel::Raised, Bevel::Lowered};
    for (const Bevel outer : bevels) {
        for (const Bevel inner : bevels) {
            for (const char* caption : {"", "Deschide fisierul selectat", "Inchide"}) {
                setLook(m_panel, outer, inner, caption);
                setLook(m_button, outer, inner, caption);
                // With its alpha: a pixel the button left unpainted would show.
                const QImage panel = m_panel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
                const QImage button = m_button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
                EXPECT_EQ(panel, button) << int(outer) << " " << int(inner) << " \"" << caption << "\"";
            }
        }
    }
}

// As a panel's: a press and a release of any button are mouse-down and mouse-up, a click the left
// button's released over it; a double click clicks once; no click takes the focus.
TEST_F(PanelButtonTest, mouse_downUpForAnyButton_clickForTheLeftOverIt_asThePanel) {
    QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, buttonAt());
    EXPECT_EQ(events(), QStringLiteral("down up click"));
    QTest::mouseDClick(handle(), Qt::LeftButton, Qt::NoModifier, buttonAt());
    EXPECT_EQ(events(), QStringLiteral("down up click down up"));
    for (const Qt::MouseButton other : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(handle(), other, Qt::NoModifier, buttonAt());
        EXPECT_EQ(events(), QStringLiteral("down up")) << other;
    }
    QTest::mousePress(handle(), Qt::LeftButton, Qt::NoModifier, buttonAt());
    QTest::mouseRelease(handle(), Qt::LeftButton, Qt::NoModifier, QPoint(400, 80));
    EXPECT_EQ(events(), QStringLiteral("down up"));
    EXPECT_EQ(m_button->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(m_button->hasFocus());
}

// Brought there by the keyboard, it marks the focus; Enter and Space press it, Ctrl+Enter does not.
TEST_F(PanelButtonTest, keys_enterAndSpacePress_focusMarkedOnlyFromTheKeyboard) {
    m_window.activateWindow();
    ASSERT_TRUE(waitForActive(&m_window));
    m_button->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(m_button->showsFocus());
    m_button->setFocus(Qt::TabFocusReason);
    m_button->clearFocus();
    m_button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(m_button->hasFocus());
    EXPECT_TRUE(m_button->showsFocus());
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "click"},
        {Qt::Key_Enter, Qt::KeypadModifier, "click"},
        {Qt::Key_Space, Qt::NoModifier, "click"},
        {Qt::Key_Return, Qt::ControlModifier, ""},
    };
    for (const auto& c : cases) {
        QTest::keyClick(handle(), c.key, c.modifiers);
        EXPECT_EQ(events(), QString::fromLatin1(c.expected))
            << QKeySequence(c.key | c.modifiers).toString().toStdString();
    }
}

// A screen reader reads a push button by its caption, or its name when given one, and its press
// action presses it.
TEST_F(PanelButtonTest, accessible_pushButtonNamedByCaption_pressActionClicks) {
    m_button->setCaption(QStringLiteral("Inchide"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(m_button);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Inchide"));
    m_button->setAccessibleName(QStringLiteral("Inchide fisierul"));
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Inchide fisierul"));
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(m_events.contains(QStringLiteral("click")) || waitForSignal(m_button, &PanelButton::clicked));
    EXPECT_EQ(events(), QStringLiteral("click"));
}
