/*
 * Checks where the window's controls go for a given window size, and the general rules by which
 * children are arranged in a parent. FormPlaces::arrange returns one rectangle per control, in the
 * order of FormPlaces::controls(), and the cases compare these with the design bounds, with the
 * rows of a separate layout table and with literal figures. Through placed(), each comparison with
 * a table row uses the frame that the row is written in. The LayoutEngine cases call
 * arrangeChildren directly on small parents, so their expected numbers can be worked out by hand.
 */
#include "gui/layout_table.h"
#include "window/formplaces.h"
#include "window/layoutengine.h"

#include <gtest/gtest.h>

using namespace velnor;

namespace {

std::string str(const QRect& r) {
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString();
}

// Where the placement code puts a control for a window of this size, in the frame of its row.
QRect placed(const QVector<QRect>& places, const test::LayoutRow& row) {
    // The name must be one that FormPlaces knows, since the index is used below without a check.
    const QString name = QString::fromLatin1(row.name);
    return row.frame == test::Frame::Window ? FormPlaces::inWindow(places, name) : places[FormPlaces::indexOf(name)];
}

// Also serves as the name of parameterized cases, where gtest accepts only letters, digits and
// underscores: 1024 by 768 gives "1024x768".
std::string sizeName(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

} // namespace

// How a case names its window size when a check fails.
void PrintTo(const QSize& size, std::ostream* out) {
    *out << sizeName(size);
}

TEST(FormPlaces, fiftyEightControls_parentsBeforeChildren) {
    const QVector<ControlPlace>& all = FormPlaces::controls();
    ASSERT_EQ(all.size(), 58);
    for (int i = 0; i < all.size(); ++i) {
        // indexOf gives one index per name, so of two entries with the same name at least one
        // fails here.
        EXPECT_EQ(FormPlaces::indexOf(all[i].name), i) << all[i].name.toStdString() << " is named twice";
        // fMain is the window itself and has no entry of its own to look up.
        if (all[i].parent != QStringLiteral("fMain")) {
            EXPECT_LT(FormPlaces::indexOf(all[i].parent), i) << all[i].name.toStdString();
        }
    }
}

// At the design size the arrangement must change nothing: result i is the design rectangle of
// control i.
TEST(FormPlaces, designSize_reproducesTheDesignBounds) {
    const QVector<QRect> places = FormPlaces::arrange(FormPlaces::designSize());
    const QVector<ControlPlace>& all = FormPlaces::controls();
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_EQ(places[i], all[i].design) << all[i].name.toStdString() << " " << str(places[i]);
    }
}

TEST(FormPlaces, controls_sameNamesParentsAndOrderAsTheLayoutTable) {
    QStringList placedControls;
    for (const ControlPlace& place : FormPlaces::controls()) {
        // Name and parent are joined into one string, so that a single list comparison covers
        // names, parents and order, and a failure prints both lists.
        placedControls.append(place.name + QLatin1Char('<') + place.parent);
    }
    QStringList tableControls;
    for (const test::LayoutRow& row : test::layoutTable) {
        tableControls.append(QString::fromLatin1(row.name) + QLatin1Char('<') + QString::fromLatin1(row.parent));
    }
    EXPECT_EQ(placedControls, tableControls);
}

class ScreenGeometry : public testing::TestWithParam<QSize> {};

TEST_P(ScreenGeometry, everyControl_matchesTheLayoutTableForTheScreen) {
    const int w = GetParam().width();
    const int h = GetParam().height();
    const QVector<QRect> places = FormPlaces::arrange(GetParam());
    for (const test::LayoutRow& row : test::layoutTable) {
        // Stops the case before placed() would use a negative index.
        ASSERT_GE(FormPlaces::indexOf(QString::fromLatin1(row.name)), 0) << row.name;
        const QRect actual = placed(places, row);
        EXPECT_EQ(actual, row.at(w, h)) << row.name << " is " << str(actual);
    }
}

// The size becomes the case's name and gtest wants names unique within a suite, so a size may be
// listed only once.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenGeometry,
                         testing::Values(test::designSize, QSize(1024, 768), QSize(800, 600), QSize(1280, 800)),
                         [](const testing::TestParamInfo<QSize>& info) { return sizeName(info.param); });

class ScreenFigures : public testing::TestWithParam<test::ScreenFigure> {};

// Holds the table and the placement each against the same literal rectangle, so an error that both
// share still shows.
TEST_P(ScreenFigures, figure_givenByTheLayoutTableAndByThePlacement) {
    const test::ScreenFigure& figure = GetParam();
    const test::LayoutRow* row = test::layoutRow(figure.name);
    ASSERT_NE(row, nullptr) << figure.name;
    EXPECT_EQ(row->at(figure.screen.width(), figure.screen.height()), figure.expected);
    const QRect actual = placed(FormPlaces::arrange(figure.screen), *row);
    EXPECT_EQ(actual, figure.expected) << str(actual);
}

INSTANTIATE_TEST_SUITE_P(Figures, ScreenFigures, testing::ValuesIn(test::screenFigures),
                         [](const testing::TestParamInfo<test::ScreenFigure>& info) {
                             // A screen and a control name together must be unique among the
                             // figures, as they make up the whole case name.
                             return "screen" + sizeName(info.param.screen) + "_" + info.param.name;
                         });

// The menu items keep their place at each height, while Panel21 keeps 10 pixels below it: at h =
// 480 it starts at 429 and, being 41 high, ends at 470.
TEST(FormPlaces, menuItemsStay_lowerStripFollowsTheBottom) {
    for (int h : {480, 600, 768, 1200}) {
        const QVector<QRect> places = FormPlaces::arrange(QSize(1024, h));
        EXPECT_EQ(FormPlaces::inWindow(places, QStringLiteral("pHome")), QRect(11, 107, 126, 21)) << h;
        EXPECT_EQ(FormPlaces::inWindow(places, QStringLiteral("pExit")), QRect(11, 261, 126, 21)) << h;
        EXPECT_EQ(FormPlaces::inWindow(places, QStringLiteral("Panel21")), QRect(0, h - 51, 148, 41)) << h;
    }
}

TEST(FormPlaces, narrowScreen_searchEditShrinksToNothing) {
    const QVector<QRect> places = FormPlaces::arrange(QSize(640, 480));
    EXPECT_EQ(places[FormPlaces::indexOf(QStringLiteral("eSearchedWorld"))].width(), 0);
}

// The parent grows from 100x100 to 200x100. Top takes 7 rows and bottom 5, each over the full
// width, which leaves 100 - 7 - 5 = 88 rows for left and right. They take 20 and 10 columns, and
// the client gets the remaining 200 - 20 - 10 = 170. Results keep the index of their child,
// whatever the order of placement.
TEST(LayoutEngine, alignOrder_topBottomLeftRightClient) {
    // Created in an order that differs from the order of placement.
    const QVector<LayoutChild> children = {
        {Align::Client, AnchorLeft | AnchorTop, QRect(0, 0, 1, 1)},
        {Align::Right, AnchorLeft | AnchorTop, QRect(90, 0, 10, 1)},
        {Align::Left, AnchorLeft | AnchorTop, QRect(0, 0, 20, 1)},
        {Align::Bottom, AnchorLeft | AnchorTop, QRect(0, 90, 1, 5)},
        {Align::Top, AnchorLeft | AnchorTop, QRect(0, 0, 1, 7)},
    };
    const QVector<QRect> places = arrangeChildren(children, QSize(100, 100), QSize(200, 100), 0);
    EXPECT_EQ(places[4], QRect(0, 0, 200, 7));
    EXPECT_EQ(places[3], QRect(0, 95, 200, 5));
    EXPECT_EQ(places[2], QRect(0, 7, 20, 88));
    EXPECT_EQ(places[1], QRect(190, 7, 10, 88));
    EXPECT_EQ(places[0], QRect(20, 7, 170, 88));
}

// In a parent 50 high, the child designed at the very bottom takes 45 to 50 and the other sits on
// it from 39. At the top, the second child in the list comes first with 3 rows, and the first one
// follows at 3.
TEST(LayoutEngine, stacksFollowDesignPositions_notCreationOrder) {
    const QVector<LayoutChild> children = {
        {Align::Top, AnchorLeft | AnchorTop, QRect(0, 30, 1, 4)},    // lower at design
        {Align::Top, AnchorLeft | AnchorTop, QRect(0, 0, 1, 3)},     // upper at design
        {Align::Bottom, AnchorLeft | AnchorTop, QRect(0, 80, 1, 6)}, // farther from the bottom
        {Align::Bottom, AnchorLeft | AnchorTop, QRect(0, 95, 1, 5)}, // at the bottom
    };
    const QVector<QRect> places = arrangeChildren(children, QSize(100, 100), QSize(100, 50), 0);
    EXPECT_EQ(places[1], QRect(0, 0, 100, 3));
    EXPECT_EQ(places[0], QRect(0, 3, 100, 4));
    EXPECT_EQ(places[3], QRect(0, 45, 100, 5));
    EXPECT_EQ(places[2], QRect(0, 39, 100, 6));
}

// The bevel width of 2 takes 4 off both client dimensions, 300x200 giving 296x196. Anchored
// children ignore it and follow the parent's growth of 200 by 100: right alone moves x from 80 to
// 280, left with right widens 30 to 230, and bottom moves y from 80 to 180.
TEST(LayoutEngine, bevelsInsetAlignedChildren_anchorsUseTheWholeParent) {
    const QVector<LayoutChild> children = {
        {Align::Client, AnchorLeft | AnchorTop, QRect(2, 2, 96, 96)},
        {Align::None, AnchorTop | AnchorRight, QRect(80, 5, 10, 10)},
        {Align::None, AnchorLeft | AnchorTop | AnchorRight, QRect(10, 20, 30, 10)},
        {Align::None, AnchorLeft | AnchorTop, QRect(10, 40, 30, 10)},
        {Align::None, AnchorLeft | AnchorBottom, QRect(10, 80, 30, 10)},
    };
    const QVector<QRect> places = arrangeChildren(children, QSize(100, 100), QSize(300, 200), 2);
    EXPECT_EQ(places[0], QRect(2, 2, 296, 196));
    EXPECT_EQ(places[1], QRect(280, 5, 10, 10));
    EXPECT_EQ(places[2], QRect(10, 20, 230, 10));
    EXPECT_EQ(places[3], QRect(10, 40, 30, 10));
    EXPECT_EQ(places[4], QRect(10, 180, 30, 10));
}

// Top and bottom want 30 + 30 of only 40 rows, and the anchored child would be 60 - 80 = -20 wide.
// Both sizes must stop at 0.
TEST(LayoutEngine, parentTooSmall_noNegativeSizes) {
    const QVector<LayoutChild> children = {
        {Align::Top, AnchorLeft | AnchorTop, QRect(0, 0, 10, 30)},
        {Align::Bottom, AnchorLeft | AnchorTop, QRect(0, 70, 10, 30)},
        {Align::Client, AnchorLeft | AnchorTop, QRect(0, 30, 10, 40)},
        {Align::None, AnchorLeft | AnchorTop | AnchorRight, QRect(10, 10, 60, 10)},
    };
    const QVector<QRect> places = arrangeChildren(children, QSize(100, 100), QSize(20, 40), 0);
    EXPECT_EQ(places[2].height(), 0);
    EXPECT_EQ(places[3].width(), 0);
}
