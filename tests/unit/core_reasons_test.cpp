// Why a file cannot be used: one table of reasons, worded for the student and for the author.

#include "core/filereasons.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace velnor;

// Without a second argument reasonText words the reason for the student: ENOENT says that the file
// no longer exists, while the author reads that it does not exist. EACCES and EPERM share one
// wording for each reader.
TEST(FileReasons, oneTable_eachReaderItsOwnWords) {
    struct Case {
        int error;
        const char* student;
        const char* author;
    } cases[] = {
        {ENOENT, "nu mai exista", "nu exista"},
        {EACCES, "nu aveti permisiunea de a-l citi", "acces interzis"},
        {EPERM, "nu aveti permisiunea de a-l citi", "acces interzis"},
        {ENOTDIR, "nu este un folder", "nu este un folder"},
        {EISDIR, "este un folder", "este un folder"},
        {ENAMETOOLONG, "numele este prea lung", "nume prea lung"},
        {ELOOP, "legaturile simbolice formeaza un cerc", "legaturile simbolice formeaza un cerc"},
        {EXDEV, "duce in afara folderului cursului", "duce in afara folderului cursului"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reasonText(c.error), QString::fromLatin1(c.student)) << c.error;
        EXPECT_EQ(reasonText(c.error, ReasonReader::Author), QString::fromLatin1(c.author)) << c.error;
    }
}

// An error outside the table, such as EIO, still gives a text. The student's comes from strerror,
// whose bytes are in the locale's encoding and so need fromLocal8Bit; the author's carries the
// bare number.
TEST(FileReasons, otherError_systemWordsForTheStudent_numberForTheAuthor) {
    EXPECT_EQ(reasonText(EIO), QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_EQ(reasonText(EIO, ReasonReader::Author), QStringLiteral("eroarea de sistem %1").arg(EIO));
}
