// The entry's steps when the application or the window cannot be made: reported, and the start
// fails with a non-zero status.
#include "app/application.h"
#include "app/entry.h"
#include "core/exception.h"
#include "gui/guitest.h"

#include <QMessageBox>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;

TEST(Entry, applicationCannotBeMade_reportedOnStandardError_status1) {
    testing::internal::CaptureStderr();
    const int status = runEntry([]() -> std::unique_ptr<Application> { throw Exception(QStringLiteral("Fara ecran")); },
                                [] { return new QWidget(); });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("Fara ecran."), std::string::npos) << errors;
}

TEST(Entry, windowCannotBeMade_exceptionBoxShown_status1) {
    // No display is needed to make the application and show the box. With one named, the offscreen
    // platform would still open it for Qt WebEngine's OpenGL (GLX), whose Mesa driver keeps an
    // allocation that LeakSanitizer reports once the driver is unloaded: the box is the same without.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DISPLAY");
    // On the heap: GCC at -O3 takes an optional's QList for maybe uninitialized.
    std::unique_ptr<guitest::BoxCloser> boxes;
    const int status = runEntry(
        [] {
            int argc = 1;
            static char name[] = "velnor";
            static char* argv[] = {name, nullptr};
            return createApplication(argc, argv);
        },
        [&]() -> QWidget* {
            boxes = std::make_unique<guitest::BoxCloser>();
            throw Exception(QStringLiteral("Fereastra nu poate fi creata"));
        });
    EXPECT_EQ(status, 1);
    ASSERT_NE(boxes, nullptr);
    ASSERT_EQ(boxes->seen().size(), 1);
    EXPECT_EQ(boxes->seen().first().text, QStringLiteral("Fereastra nu poate fi creata."));
    EXPECT_EQ(boxes->seen().first().icon, QMessageBox::Critical);
    boxes.reset();
}

TEST(Entry, chromiumFlags_romanianUnlessTheUsersOwn_backForwardCacheAlwaysOff) {
    const struct {
        const char* given;
        const char* flags;
    } cases[] = {
        {"", "--lang=ro --disable-features=BackForwardCache"},
        {"  --lang=en  ", "--lang=en --disable-features=BackForwardCache"},
        {"--disable-features=Translate --lang", "--disable-features=Translate,BackForwardCache --lang"},
        // Chromium reads the last list alone: the cache joins that one.
        {"--disable-features=A --disable-features=B",
         "--disable-features=A --disable-features=B,BackForwardCache --lang=ro"},
        {"--disable-features=BackForwardCache,A", "--disable-features=BackForwardCache,A --lang=ro"},
        {"--disable-features=", "--disable-features=BackForwardCache --lang=ro"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chromiumFlags(c.given), QByteArray(c.flags)) << c.given;
    }
}
