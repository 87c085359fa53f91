#include "window/formplaces.h"
#include "window/layoutengine.h"

#include <gtest/gtest.h>

using namespace velnor;

namespace {

std::string str(const QRect& r) {
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()).toStdString();
}

// One row of the window's geometry for a W x H screen: a control's rectangle in window
// coordinates, or relative to its parent.
struct Row {
    const char* name;
    bool inWindow;
    QRect (*expected)(int w, int h);
};

const Row geometryTable[] = {
    {"Panel2", true, [](int w, int) { return QRect(0, 0, w, 61); }},
    {"Panel6", true, [](int w, int h) { return QRect(0, h - 10, w, 10); }},
    {"Panel4", true, [](int, int h) { return QRect(0, 61, 148, h - 71); }},
    {"Panel11", true, [](int w, int h) { return QRect(148, 61, w - 148, h - 71); }},
    {"webBrowser", true, [](int w, int h) { return QRect(148, 61, w - 148, h - 71); }},
    {"pXSearch", true, [](int w, int h) { return QRect(148, 61, w - 148, h - 71); }},
    {"pViewFile", true, [](int w, int h) { return QRect(148, 61, w - 148, h - 71); }},
    {"Panel7", true, [](int, int) { return QRect(0, 0, 148, 61); }},
    {"Panel8", true, [](int w, int) { return QRect(148, 0, w - 168, 61); }},
    {"Panel9", false, [](int w, int) { return QRect(0, 0, w - 168, 9); }},
    {"Panel10", false, [](int w, int) { return QRect(0, 9, w - 168, 24); }},
    {"Panel3", false, [](int w, int) { return QRect(0, 33, w - 168, 18); }},
    {"Panel1", true, [](int w, int) { return QRect(w - 20, 0, 20, 61); }},
    {"btnExit", true, [](int w, int) { return QRect(w - 20, 1, 18, 18); }},
    {"pHome", true, [](int, int) { return QRect(11, 107, 126, 21); }},
    {"pContents", true, [](int, int) { return QRect(11, 129, 126, 21); }},
    {"pReferC", true, [](int, int) { return QRect(11, 151, 126, 21); }},
    {"pBooks", true, [](int, int) { return QRect(11, 173, 126, 21); }},
    {"pSamples", true, [](int, int) { return QRect(11, 195, 126, 21); }},
    {"pSearch", true, [](int, int) { return QRect(11, 217, 126, 21); }},
    {"pArhiva", true, [](int, int) { return QRect(11, 239, 126, 21); }},
    {"pExit", true, [](int, int) { return QRect(11, 261, 126, 21); }},
    {"Panel21", true, [](int, int h) { return QRect(0, h - 51, 148, 41); }},
    {"Panel22", true, [](int, int) { return QRect(0, 61, 148, 20); }},
    {"Panel5", false, [](int w, int) { return QRect(2, 2, w - 152, 113); }},
    {"Panel23", false, [](int w, int) { return QRect(2, 115, w - 152, 31); }},
    {"Panel24", false, [](int w, int h) { return QRect(2, h - 183, w - 152, 110); }},
    {"Panel12", false, [](int, int h) { return QRect(2, 146, 31, h - 329); }},
    {"Panel20", false, [](int w, int h) { return QRect(w - 181, 146, 31, h - 329); }},
    {"ListBox", false, [](int w, int h) { return QRect(33, 146, w - 214, h - 329); }},
    {"eSearchedWorld", false, [](int w, int) { return QRect(280, 64, w - 708, 21); }},
    {"Panel13", false, [](int w, int) { return QRect(0, 0, w - 152, 32); }},
    {"Panel14", false, [](int w, int) { return QRect(0, 32, w - 152, 10); }},
    {"Panel15", false, [](int w, int) { return QRect(0, 9, w - 152, 1); }},
    {"Panel16", false, [](int w, int) { return QRect(0, 103, w - 152, 10); }},
    {"Panel17", false, [](int w, int) { return QRect(0, 0, w - 152, 1); }},
    {"Panel18", false, [](int, int) { return QRect(0, 42, 279, 61); }},
    {"Image1", false, [](int, int) { return QRect(140, 8, 130, 45); }},
    {"Panel19", false, [](int w, int) { return QRect(w - 427, 42, 275, 61); }},
    {"btnSearch", false, [](int, int) { return QRect(6, 20, 59, 23); }},
    {"btnOpenSelFile", false, [](int w, int) { return QRect(w - 361, 8, 177, 23); }},
    {"pViewFileTitle", false, [](int w, int) { return QRect(2, 2, w - 152, 32); }},
    {"Panel36", false, [](int w, int) { return QRect(2, 34, w - 152, 35); }},
    {"Panel37", false, [](int w, int h) { return QRect(2, h - 108, w - 152, 35); }},
    {"Panel34", false, [](int, int h) { return QRect(2, 69, 16, h - 177); }},
    {"Panel35", false, [](int w, int h) { return QRect(w - 167, 69, 17, h - 177); }},
    {"richViewFile", false, [](int w, int h) { return QRect(18, 69, w - 185, h - 177); }},
    {"btnCloseViewTop", false, [](int w, int) { return QRect(w - 257, 6, 86, 23); }},
    {"btnCloseViewBot", false, [](int w, int) { return QRect(w - 257, 4, 86, 23); }},
    {"Label1", false, [](int, int) { return QRect(9, -9, 46, 74); }},
    {"Label6", false, [](int, int) { return QRect(5, 36, 141, 16); }},
    {"Label8", false, [](int, int) { return QRect(19, -8, 105, 13); }},
    {"Label7", false, [](int, int) { return QRect(19, 28, 105, 13); }},
};

} // namespace

TEST(FormPlaces, fiftyEightControls_parentsBeforeChildren) {
    const QVector<ControlPlace>& all = FormPlaces::controls();
    ASSERT_EQ(all.size(), 58);
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_EQ(FormPlaces::indexOf(all[i].name), i) << all[i].name.toStdString() << " is named twice";
        if (all[i].parent != QStringLiteral("fMain")) {
            EXPECT_LT(FormPlaces::indexOf(all[i].parent), i) << all[i].name.toStdString();
        }
    }
}

TEST(FormPlaces, designSize_reproducesTheDesignBounds) {
    const QVector<QRect> places = FormPlaces::arrange(FormPlaces::designSize());
    const QVector<ControlPlace>& all = FormPlaces::controls();
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_EQ(places[i], all[i].design) << all[i].name.toStdString() << " " << str(places[i]);
    }
}

class ScreenGeometry : public testing::TestWithParam<QSize> {};

TEST_P(ScreenGeometry, everyControl_matchesTheTableForTheScreen) {
    const int w = GetParam().width();
    const int h = GetParam().height();
    const QVector<QRect> places = FormPlaces::arrange(GetParam());
    for (const Row& row : geometryTable) {
        const QString name = QString::fromLatin1(row.name);
        const int i = FormPlaces::indexOf(name);
        ASSERT_GE(i, 0) << row.name;
        const QRect actual = row.inWindow ? FormPlaces::inWindow(places, name) : places[i];
        EXPECT_EQ(actual, row.expected(w, h)) << row.name << " is " << str(actual);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenGeometry, testing::Values(QSize(1024, 768), QSize(800, 600), QSize(1280, 800)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST(FormPlaces, screen1024x768_figuresOfTheEdgeCases) {
    const QVector<QRect> places = FormPlaces::arrange(QSize(1024, 768));
    EXPECT_EQ(FormPlaces::inWindow(places, QStringLiteral("Panel11")), QRect(148, 61, 876, 697));
    const QRect exit = FormPlaces::inWindow(places, QStringLiteral("btnExit"));
    EXPECT_EQ(exit.left(), 1004);
    EXPECT_EQ(exit.right(), 1021);
    EXPECT_EQ(exit.top(), 1);
    EXPECT_EQ(exit.bottom(), 18);
    EXPECT_EQ(places[FormPlaces::indexOf(QStringLiteral("eSearchedWorld"))].width(), 316);
    EXPECT_EQ(places[FormPlaces::indexOf(QStringLiteral("ListBox"))].size(), QSize(810, 439));
    EXPECT_EQ(places[FormPlaces::indexOf(QStringLiteral("richViewFile"))].size(), QSize(839, 591));
}

TEST(FormPlaces, screen800x600_figuresOfTheEdgeCases) {
    const QVector<QRect> places = FormPlaces::arrange(QSize(800, 600));
    EXPECT_EQ(places[FormPlaces::indexOf(QStringLiteral("eSearchedWorld"))].width(), 92);
    EXPECT_EQ(places[FormPlaces::indexOf(QStringLiteral("btnOpenSelFile"))].left(), 439);
}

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
