/*
 * Checks the zoom stepping by feeding the current factor to zoomIn and zoomOut and comparing the
 * factor they return. A step is a tenth, rounded onto the steps and held between 0.25 and 5.0.
 */
#include "browser/zoomsteps.h"

#include <gtest/gtest.h>

using namespace velnor;

TEST(ZoomStepsTest, steps_tenthOfTheFactor_likeTheWheel) {
    const struct {
        double from;
        double in;
        double out;
    } cases[] = {
        {1.0, 1.1, 0.9},
        {1.2, 1.3, 1.1},
        {0.5, 0.6, 0.4},
        {2.0, 2.1, 1.9},
        // A factor the wheel left with float noise comes back onto the steps.
        {1.3000000000000003, 1.4, 1.2},
        {0.30000000000000004, 0.4, 0.25},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ZoomSteps::zoomIn(c.from), c.in) << c.from;
        EXPECT_DOUBLE_EQ(ZoomSteps::zoomOut(c.from), c.out) << c.from;
    }
}

TEST(ZoomStepsTest, limits_stopAtTheEnginesRange) {
    EXPECT_DOUBLE_EQ(ZoomSteps::zoomIn(4.95), 5.0);
    EXPECT_DOUBLE_EQ(ZoomSteps::zoomIn(5.0), 5.0);
    EXPECT_DOUBLE_EQ(ZoomSteps::zoomOut(0.3), 0.25);
    EXPECT_DOUBLE_EQ(ZoomSteps::zoomOut(0.25), 0.25);
}

TEST(ZoomStepsTest, tenStepsInAndOut_backTo100Exactly) {
    double factor = ZoomSteps::Normal;
    for (int i = 0; i < 10; ++i) {
        factor = ZoomSteps::zoomIn(factor);
    }
    EXPECT_DOUBLE_EQ(factor, 2.0);
    for (int i = 0; i < 10; ++i) {
        factor = ZoomSteps::zoomOut(factor);
    }
    // EXPECT_EQ asks for the exact double, where EXPECT_DOUBLE_EQ lets a few units in the last
    // place pass, so rounding error piled up over twenty steps fails here.
    EXPECT_EQ(factor, 1.0);
}
