#include "core/eabort.h"
#include "core/exception.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace velnor;

TEST(ExceptionBoxText, fullStopAddedOnlyAfterCharactersAboveIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"Fisier lipsa", "Fisier lipsa."},
        {"Eroare 7", "Eroare 7."},
        {"Gata.", "Gata."},
        {"Atentie!", "Atentie!"},
        {"Cale/", "Cale/."},      // "/" codes above "."
        {"Minus-", "Minus-"},     // "-" codes below "."
        {"Virgula,", "Virgula,"}, // "," codes below "."
        {"Spatiu ", "Spatiu "},
        {"Paranteza)", "Paranteza)"},
        {"Doua puncte:", "Doua puncte:."},
        {"Acolada}", "Acolada}."},
        {"\xc8\x99tiin\xc8\x9b\xc4\x83", "\xc8\x99tiin\xc8\x9b\xc4\x83."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(exceptionBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
    }
}

TEST(Exception, messageKept_whatIsUtf8) {
    const Exception e(QString::fromUtf8("Dosar \xc8\x99ters"));
    EXPECT_EQ(e.message(), QString::fromUtf8("Dosar \xc8\x99ters"));
    EXPECT_STREQ(e.what(), "Dosar \xc8\x99ters");
}

TEST(Exception, abortIsOurs_withNoMessage) {
    try {
        throw EAbort();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().isEmpty());
        EXPECT_EQ(std::strlen(e.what()), 0u);
    }
}
