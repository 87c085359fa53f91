// The window's key logic and the contrast of what the keyboard shows, without a display: the order
// of F6's regions, the section menu's roving focus, and WCAG 2.1 AA for the focus marks and the
// find bar.
#include "window/contrast.h"
#include "window/findbar.h"
#include "window/focusregions.h"
#include "window/formaccessible.h"
#include "window/formcontrols.h"
#include "window/pagedialogs.h"
#include "window/sectionmenu.h"
#include "window/tcolor.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace velnor;

namespace {

// Widgets without a display; the application lives as long as the process.
QApplication* application() {
    // The lambda runs on the first call and later calls return the same pointer, so the tests here
    // that need widgets can each call this in whatever order they run. A second QApplication in
    // one process is not allowed.
    static QApplication* app = [] {
        // Set before the constructor below, which is where Qt picks its platform plugin;
        // afterwards it would have no effect.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QApplication keeps a reference to argc and uses argv for as long as it
        // lives, which is longer than this lambda runs.
        static int argc = 1;
        static char name[] = "a11y_offscreen_keys";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return app;
}

} // namespace

// A current of -1 stands for no region: forward then takes the first one shown (0) and backward
// the last (2). With {true, true, false}, going forward from 1 passes over 2 and wraps to 0. A
// region that is the only one shown leads back to itself, and with none shown the answer is -1.
TEST(FocusRegions, next_passesOverRegionsNotShown_bothWays) {
    const struct {
        int current;
        QVector<bool> shown;
        bool backward;
        int next;
    } cases[] = {
        {0, {true, true, false}, false, 1},    {1, {true, true, false}, false, 0},
        {1, {true, true, true}, false, 2},     {2, {true, true, true}, false, 0},
        {0, {true, true, true}, true, 2},      {0, {true, true, false}, true, 1},
        {-1, {true, true, true}, false, 0},    {-1, {true, true, true}, true, 2},
        {-1, {false, true, false}, false, 1},  {0, {true, false, false}, false, 0},
        {0, {false, false, false}, false, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FocusRegions::next(c.current, c.shown, c.backward), c.next)
            << c.current << (c.backward ? " backward" : " forward");
    }
}

TEST(Contrast, focusMarksAndFindBar_meetWcagAA) {
    // The two ends of the WCAG scale check the function before the thresholds rely on it: white on
    // black is (1 + 0.05) / (0 + 0.05) = 21, and a colour on itself is 1.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 0.01);
    // The menu's focus mark against every colour an item takes: 3:1 for a focus mark.
    for (const quint32 item : {itemLayoutColor, itemPlainColor, itemHighlightColor}) {
        EXPECT_GE(contrastRatio(Panel::focusMarkColor(), tcolor(item)), 3.0) << std::hex << item;
    }
    // The find bar: its glyphs and texts 4.5:1 on the bar and on a button under the pointer, its
    // focus frame 3:1.
    const FindBar::Colors bar = FindBar::colors();
    EXPECT_GE(contrastRatio(bar.text, bar.background), 4.5);
    EXPECT_GE(contrastRatio(bar.text, bar.hover), 4.5);
    EXPECT_GE(contrastRatio(bar.focus, bar.background), 3.0);
    EXPECT_GE(contrastRatio(bar.focus, bar.hover), 3.0);
}

TEST(SectionMenu, keys_roveOneTabStop_enterAndSpaceClick) {
    application();
    QWidget window;
    QVector<Panel*> items;
    for (int i = 0; i < 4; ++i) {
        items.append(flatPanel(&window, "item", itemLayoutColor));
        items.last()->setObjectName(QStringLiteral("item%1").arg(i));
        items.last()->setGeometry(0, i * 20, 100, 20);
    }
    SectionMenu menu(items, &window);
    // QApplication::focusWidget() gives a widget only in the active window; without these two
    // calls setFocus() would merely be remembered and the key helper would find no target.
    window.show();
    QApplication::setActiveWindow(&window);
    int clicks[4] = {};
    for (int i = 0; i < 4; ++i) {
        QObject::connect(items[i], &Panel::clicked, [&clicks, i] { ++clicks[i]; });
    }
    // sendEvent delivers the press before it returns, so the checks can follow at once without an
    // event loop. The target is looked up anew for each key, since the key before may have moved
    // the focus. A failed ASSERT leaves only this lambda, not the test.
    const auto key = [](int k) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    };
    items[0]->setFocus();
    // Focus given by setFocus() alone shows no mark; after the arrow keys below, the focused item
    // does show it.
    EXPECT_FALSE(items[0]->showsFocus()) << "no mark before a key";
    // The ends hold and do not wrap: Up on item 0 stays at 0 and Down on item 3 stays at 3. The
    // last move must end on item 1, which the mark and click checks after the loop count on.
    const struct {
        int key;
        int focused;
    } moves[] = {{Qt::Key_Up, 0},   {Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_End, 3},
                 {Qt::Key_Down, 3}, {Qt::Key_Home, 0}, {Qt::Key_Down, 1}};
    for (const auto& m : moves) {
        key(m.key);
        EXPECT_EQ(QApplication::focusWidget(), items[m.focused]) << m.key;
        EXPECT_EQ(menu.currentItem(), items[m.focused]);
        for (int i = 0; i < 4; ++i) {
            // The tab stop moves with the focus: the item left behind must drop to NoFocus, or Tab
            // would stop in the menu more than once.
            EXPECT_EQ(items[i]->focusPolicy(), i == m.focused ? Qt::TabFocus : Qt::NoFocus) << i;
        }
    }
    EXPECT_TRUE(items[1]->showsFocus());
    key(Qt::Key_Return);
    key(Qt::Key_Space);
    key(Qt::Key_Enter);
    // One click for each of Return, Space and Enter; the sum below shows that none went to an
    // unfocused item.
    EXPECT_EQ(clicks[1], 3);
    EXPECT_EQ(clicks[0] + clicks[2] + clicks[3], 0);
}

namespace {

// Every control of a widget that the keyboard reaches, with its accessible name and role.
struct Reached {
    QString name;
    QAccessible::Role role;
};

// Searches all descendants but not top itself, and does not look at visibility, so hidden controls
// count too. The bit test also accepts StrongFocus and WheelFocus, which include TabFocus. A
// widget without an accessible interface is kept with an empty name and NoRole, so that the
// callers' name checks fail on it instead of missing it.
QList<Reached> tabStops(QWidget* top) {
    QList<Reached> stops;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
            stops.append({face != nullptr ? face->text(QAccessible::Name) : QString(),
                          face != nullptr ? face->role() : QAccessible::NoRole});
        }
    }
    return stops;
}

} // namespace

// A page's box and the notice bar: each control the keyboard reaches has a Romanian name and its role.
TEST(PageDialogs, boxAndNotice_everyTabStopNamed_withItsRole) {
    application();
    FormAccessible::install(); // as the window does
    PageDialog prompt{PageDialog::Kind::Prompt,
                      QUrl(QStringLiteral("file:///")),
                      {},
                      QStringLiteral("nume?"),
                      QStringLiteral("ana"),
                      0};
    PageDialogBox box(prompt, true, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Velnor: mesaj de la pagina"));
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("nume?"));
    QStringList names;
    for (const Reached& stop : tabStops(&box)) {
        EXPECT_FALSE(stop.name.isEmpty()) << int(stop.role);
        names.append(stop.name + QLatin1Char('/') + QString::number(int(stop.role)));
    }
    // Both lists are sorted because findChildren does not give the tab order; this compares which
    // stops exist, not their sequence. An extra, missing or doubled stop still makes the lists
    // differ.
    names.sort();
    QStringList expected{
        QStringLiteral("Anuleaza/%1").arg(int(QAccessible::Button)),
        QStringLiteral("Nu mai arata mesaje de la aceasta pagina/%1").arg(int(QAccessible::CheckBox)),
        QStringLiteral("OK/%1").arg(int(QAccessible::Button)),
        QStringLiteral("Raspunsul/%1").arg(int(QAccessible::EditableText)),
    };
    expected.sort();
    EXPECT_EQ(names, expected);

    // An alert without text: nothing unnamed to reach.
    PageDialogBox empty({PageDialog::Kind::Alert, QUrl(QStringLiteral("file:///")), {}, {}, {}, 0}, false, nullptr);
    for (const Reached& stop : tabStops(&empty)) {
        EXPECT_FALSE(stop.name.isEmpty()) << int(stop.role);
    }

    // Declared parent first: locals are destroyed in reverse, so page leaves view before view
    // goes. The other way round, view would delete a child that lives on the stack.
    QWidget view;
    QWidget page(&view);
    NoticeBar notice(&page, {});
    notice.showText(QStringLiteral("Pagina 127.0.0.1:80: salut"));
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&notice);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(QAccessible::Name), QStringLiteral("Mesajul paginii"));
    EXPECT_EQ(bar->role(), QAccessible::Notification);
    for (const Reached& stop : tabStops(&notice)) {
        EXPECT_FALSE(stop.name.isEmpty()) << int(stop.role);
    }
    // The loop above would also pass with no stops at all, so the count is checked separately.
    EXPECT_EQ(tabStops(&notice).size(), 2);
}
