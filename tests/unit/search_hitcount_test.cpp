/*
 * Checks the Romanian sentence that counts matching files: empty for zero, singular for one,
 * otherwise plural with or without "de".
 */
#include "search/hitlist.h"

#include <gtest/gtest.h>

using namespace velnor;

TEST(HitCountText, romanianNumberAgreement) {
    // The last two digits decide on "de": 119 ends in 19 and goes without, while 100 and 4424 end
    // in 00 and 24 and take it.
    const struct {
        int files;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, "1 fisier contine cuvantul"},
        {2, "2 fisiere contin cuvantul"},
        {19, "19 fisiere contin cuvantul"},
        {20, "20 de fisiere contin cuvantul"},
        {35, "35 de fisiere contin cuvantul"},
        {99, "99 de fisiere contin cuvantul"},
        {100, "100 de fisiere contin cuvantul"},
        {101, "101 fisiere contin cuvantul"},
        {119, "119 fisiere contin cuvantul"},
        {120, "120 de fisiere contin cuvantul"},
        {1001, "1001 fisiere contin cuvantul"},
        {4424, "4424 de fisiere contin cuvantul"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hitCountText(c.files), QString::fromLatin1(c.text)) << c.files;
    }
}
