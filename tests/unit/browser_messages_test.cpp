// The message shown in a page's place: when a load needs one, its texts, and what to do when the
// renderer dies (reload, or the message when it dies again soon after).
#include "browser/loadmessages.h"
#include "browser/rendererrecovery.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace velnor;

namespace {

using Info = QWebEngineLoadingInfo;

} // namespace

TEST(LoadMessages, needsMessage_onlyForALoadThatFailedOnTheWay) {
    const struct {
        Info::LoadStatus status;
        Info::ErrorDomain domain;
        int code;
        bool message;
    } cases[] = {
        {Info::LoadFailedStatus, Info::InternalErrorDomain, -6, true},     // file not found
        {Info::LoadFailedStatus, Info::ConnectionErrorDomain, -105, true}, // name not resolved
        {Info::LoadFailedStatus, Info::HttpErrorDomain, -312, true},       // unsafe port
        // A navigation the link rules cancelled, or one stopped, ends stopped with ERR_ABORTED.
        {Info::LoadStoppedStatus, Info::InternalErrorDomain, -3, false},
        {Info::LoadFailedStatus, Info::InternalErrorDomain, -3, false},
        // A server's own page for an error status is shown as the server sent it.
        {Info::LoadFailedStatus, Info::HttpStatusCodeDomain, 404, false},
        {Info::LoadSucceededStatus, Info::HttpStatusCodeDomain, 200, false},
        {Info::LoadStartedStatus, Info::NoErrorDomain, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(needsMessage(c.status, c.domain, c.code), c.message) << c.status << " " << c.code;
    }
}

TEST(LoadMessages, failureReason_tableOfCodes_otherwiseTheEnginesText) {
    const struct {
        int code;
        const char* reason;
    } cases[] = {
        {-6, "fisierul nu exista"},
        {-10, "accesul a fost refuzat"},
        {-105, "adresa nu poate fi gasita"},
        {-137, "adresa nu poate fi gasita"},
        {-102, "conexiunea a fost refuzata"},
        {-106, "nu exista conexiune la Internet"},
        {-7, "timpul de asteptare s-a terminat"},
        {-118, "timpul de asteptare s-a terminat"},
        {-312, "net::ERR_UNSAFE_PORT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureReason(c.code, QStringLiteral("net::ERR_UNSAFE_PORT")), QLatin1String(c.reason)) << c.code;
    }
    EXPECT_EQ(failureReason(-999, QString()), QStringLiteral("eroarea -999"));
}

TEST(LoadMessages, failedLoadMessage_namesTheFileOrAddress_reason_menuStillWorks) {
    const struct {
        QUrl url;
        int code;
        const char* first;
        const char* reason;
    } cases[] = {
        {QUrl(QStringLiteral("file:///tmp/curs%20nou/info/txHome.htm")), -6,
         "Fisierul /tmp/curs nou/info/txHome.htm nu poate fi deschis.", "Motivul: fisierul nu exista."},
        // A folder name that is not UTF-8 shows its bytes as the viewer shows them.
        {QUrl(QStringLiteral("file:///tmp/c%E2rti/a.htm")), -10,
         "Fisierul /tmp/c\xC3\xA2rti/a.htm nu poate fi deschis.", "Motivul: accesul a fost refuzat."},
        {QUrl(QStringLiteral("http://127.0.0.1:4000/x.htm")), -102,
         "Adresa http://127.0.0.1:4000/x.htm nu poate fi deschisa.", "Motivul: conexiunea a fost refuzata."},
    };
    for (const auto& c : cases) {
        const MessageText text = failedLoadMessage(c.url, c.code, QStringLiteral("net::ERR_X"));
        EXPECT_EQ(text.title, QStringLiteral("Pagina nu poate fi afisata"));
        ASSERT_EQ(text.paragraphs.size(), 3);
        EXPECT_EQ(text.paragraphs[0], QString::fromUtf8(c.first));
        EXPECT_EQ(text.paragraphs[1], QLatin1String(c.reason));
        EXPECT_TRUE(text.paragraphs[2].startsWith(QStringLiteral("Meniul functioneaza")))
            << text.paragraphs[2].toStdString();
    }
}

TEST(LoadMessages, rendererGoneMessage_namesThePage_menuStillWorks) {
    const MessageText text = rendererGoneMessage(QUrl(QStringLiteral("file:///tmp/curs/info/a.htm")));
    const QString all = text.paragraphs.join(QLatin1Char(' '));
    EXPECT_TRUE(all.contains(QStringLiteral("/tmp/curs/info/a.htm"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Meniul functioneaza"))) << all.toStdString();
    EXPECT_FALSE(rendererGoneMessage(QUrl()).paragraphs.isEmpty());
}

TEST(RendererRecovery, reloadsOnce_messageWhenItDiesAgainWithinTenSeconds) {
    qint64 now = 1000;
    RendererRecovery recovery([&] { return now; });
    using Step = RendererRecovery::Step;
    // Each death at the time given (milliseconds), and what follows it.
    const struct {
        qint64 at;
        Step step;
    } deaths[] = {
        {1000, Step::Reload},   {10999, Step::Message}, // 9.999 s after the reload
        {11000, Step::Reload},                          // 10 s after it: the reload is tried again
        {11500, Step::Message}, {15000, Step::Message}, {21000, Step::Reload}, {60000, Step::Reload},
    };
    for (const auto& death : deaths) {
        now = death.at;
        EXPECT_EQ(recovery.rendererDied(), death.step) << death.at;
    }
}

TEST(RendererRecovery, withoutAClock_theSystemsSteadyClock) {
    RendererRecovery recovery;
    EXPECT_EQ(recovery.rendererDied(), RendererRecovery::Step::Reload);
    EXPECT_EQ(recovery.rendererDied(), RendererRecovery::Step::Message);
}
