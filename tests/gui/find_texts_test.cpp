// The find bar's count texts. What the bar says of a hit whose word is not in the text shown is
// checked where the student reads it, in the real window's bar (find_window_test.cpp).
#include "window/findtexts.h"

#include <gtest/gtest.h>

using namespace velnor;

TEST(FindTexts, count_currentOfTotal_orNotFound) {
    const struct {
        int current;
        int total;
        const char* text;
    } cases[] = {
        {1, 1, "1 din 1"},           {3, 12, "3 din 12"},       {12, 12, "12 din 12"},
        {1, 100000, "1 din 100000"}, {0, 0, "Nu a fost gasit"}, {0, -1, "Nu a fost gasit"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findCountText(c.current, c.total).toStdString(), c.text) << c.current << " " << c.total;
    }
}
