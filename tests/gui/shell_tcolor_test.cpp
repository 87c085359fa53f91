/*
 * Checks how tcolor turns a 32-bit value into a QColor.
 */
#include "window/tcolor.h"

#include <gtest/gtest.h>

using namespace velnor;

// In 0x20CDCD9B red is the lowest byte, 0x9B = 155, green and blue are 0xCD = 205, and 0x20 is
// dropped.
TEST(TColor, lowBytesAreRedGreenBlue_highByteIgnored) {
    const struct {
        quint32 value;
        int r, g, b;
    } cases[] = {
        {0xCDCD9C, 156, 205, 205}, {0x20CDCD9B, 155, 205, 205}, {0x20E3E3C9, 201, 227, 227},
        {0x814E23, 35, 78, 129},   {0xA87038, 56, 112, 168},    {0x0000BB, 187, 0, 0},
        {0x2FC6FF, 255, 198, 47},  {0xFF0000, 0, 0, 255},       {0xFFFFFFFF, 255, 255, 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tcolor(c.value), QColor(c.r, c.g, c.b)) << std::hex << c.value;
    }
}
