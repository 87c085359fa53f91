// What becomes of a page's dialogs and of its own print(): a course page's box, offered silence per
// document and per address, a stranger's notice and its answers, the print dialog's turns, and
// the notice's one line of text.
#include "browser/pagedialogs.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace velnor;

namespace {

using Kind = PageDialog::Kind;
using Way = PageDialogPolicy::Way;

// A file origin has no host. With it the plans below come out as Ask or Answer, while the http,
// https and empty origins further down get a Notice or a silent Answer.
const QUrl CourseOrigin(QStringLiteral("file:///"));

// Address and document number are passed separately, so a test can hold one fixed and vary the
// other to show which of the two the policy goes by. The fields are filled by position, so the
// order must match PageDialog's.
PageDialog courseDialog(Kind kind, const char* page, quint64 document) {
    return {kind, CourseOrigin, QUrl(QLatin1String(page)), QStringLiteral("text"), {}, document};
}

} // namespace

// The steps share one policy and build on each other: the first dialog, then the offer, then the
// silence, so their order matters.
TEST(PageDialogPolicy, sameDocumentChangingItsAddress_offeredSilenceFromTheSecond_thenSilent) {
    PageDialogPolicy policy;
    // history.replaceState before each alert: one document, a new address each time.
    const PageDialog first = courseDialog(Kind::Alert, "file:///c/info/a.htm?n=1", 7);
    const PageDialog second = courseDialog(Kind::Alert, "file:///c/info/a.htm?n=2", 7);
    const PageDialogPolicy::Plan asked = policy.plan(first);
    EXPECT_EQ(asked.way, Way::Ask);
    EXPECT_FALSE(asked.offerSilence);
    const PageDialogPolicy::Plan offered = policy.plan(second);
    EXPECT_EQ(offered.way, Way::Ask);
    EXPECT_TRUE(offered.offerSilence);
    // This dialog carries both document 7 and the address ending in n=2. The checks after it take
    // each alone: n=3 in document 7, then n=2 in document 8.
    policy.silence(second);
    // n=3 has not been seen before, so only the document number can silence it. Using Confirm
    // shows that silence given on an Alert covers other kinds too, with false as the reply.
    for (const char* page : {"file:///c/info/a.htm?n=3", "file:///c/info/a.htm?n=2"}) {
        const PageDialogPolicy::Plan silent = policy.plan(courseDialog(Kind::Confirm, page, 7));
        EXPECT_EQ(silent.way, Way::Answer) << page;
        EXPECT_FALSE(silent.answer) << page;
    }
    // The silenced address loaded again is silent; another document at another address asks.
    EXPECT_EQ(policy.plan(courseDialog(Kind::Alert, "file:///c/info/a.htm?n=2", 8)).way, Way::Answer);
    // Document and address are both new here, so the count starts afresh: silence does not spread
    // to the rest of the course.
    const PageDialogPolicy::Plan other = policy.plan(courseDialog(Kind::Alert, "file:///c/info/b.htm", 9));
    EXPECT_EQ(other.way, Way::Ask);
    EXPECT_FALSE(other.offerSilence);
}

// The document number changes from 1 to 2, so the offer can only come from the address. The
// fragment does not count: r.htm#x and r.htm are one address.
TEST(PageDialogPolicy, pageReloadingItselfToAskAgain_offeredSilenceAtItsSecondLoad) {
    PageDialogPolicy policy;
    EXPECT_FALSE(policy.plan(courseDialog(Kind::Alert, "file:///c/info/r.htm#x", 1)).offerSilence);
    EXPECT_TRUE(policy.plan(courseDialog(Kind::Alert, "file:///c/info/r.htm", 2)).offerSilence);
}

// The page address is a course page in every case, yet the outcome follows the origin of the
// dialog.
TEST(PageDialogPolicy, strangersDialogs_noBox_confirmAndPromptFalse_leftWithoutAsking) {
    PageDialogPolicy policy;
    const struct {
        Kind kind;
        const char* origin;
        Way way;
        bool answer;
    } cases[] = {
        {Kind::Alert, "http://127.0.0.1:8000", Way::Notice, true},
        {Kind::Confirm, "http://127.0.0.1:8000", Way::Notice, false},
        {Kind::Prompt, "https://example.org", Way::Notice, false},
        {Kind::BeforeUnload, "https://example.org", Way::Answer, true},
        // A sandboxed frame's opaque origin is no course page's.
        {Kind::Confirm, "", Way::Notice, false},
    };
    // Repeating the cases on one policy, with the same document and address, would bring an offer
    // of silence for a course page from the second dialog on. Here it must stay false throughout.
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            const PageDialog dialog{c.kind,
                                    QUrl(QLatin1String(c.origin)),
                                    QUrl(QStringLiteral("file:///c/info/a.htm")),
                                    QStringLiteral("sigur?"),
                                    {},
                                    1};
            const PageDialogPolicy::Plan plan = policy.plan(dialog);
            EXPECT_EQ(plan.way, c.way) << c.origin << " " << int(c.kind);
            EXPECT_EQ(plan.answer, c.answer) << c.origin << " " << int(c.kind);
            EXPECT_FALSE(plan.offerSilence);
        }
    }
}

// The second argument tells whether the student clicked. Without a click, a document gets one
// turn.
TEST(PageDialogPolicy, print_afterTheStudentsClickAlways_byThePageOncePerDocument) {
    PageDialogPolicy policy;
    EXPECT_TRUE(policy.takePrintTurn(1, false));
    EXPECT_FALSE(policy.takePrintTurn(1, false));
    for (int click = 0; click < 3; ++click) {
        EXPECT_TRUE(policy.takePrintTurn(1, true)) << click;
    }
    // The three clicked prints in between neither use up nor give back the page's own turn, so
    // document 1 is still refused while document 2 has its own.
    EXPECT_FALSE(policy.takePrintTurn(1, false));
    EXPECT_TRUE(policy.takePrintTurn(2, false));
    EXPECT_FALSE(policy.takePrintTurn(2, false));
}

// Characters are replaced one for one, so "\r\n" becomes two spaces, and a tab stays as it is.
TEST(NoticeText, everyLineOrParagraphSeparator_aSpace_speakerNamed) {
    const struct {
        const char16_t* text;
        const char16_t* shown;
    } texts[] = {
        {u"a\nb", u"a b"},
        {u"a\r\nb", u"a  b"},
        {u"a\u2028b\u2029c", u"a b c"},
        {u"a\u0085b", u"a b"},
        {u"a\vb\fc", u"a b c"},
        {u"a\u001Cb\u001Dc\u001Ed", u"a b c d"},
        {u"a\tb", u"a\tb"},
        {u"fara rupturi", u"fara rupturi"},
    };
    const PageDialog from{Kind::Alert, QUrl(QStringLiteral("http://127.0.0.1:8080")), {}, {}, {}, 1};
    for (const auto& t : texts) {
        PageDialog dialog = from;
        dialog.text = QString::fromUtf16(t.text);
        EXPECT_EQ(noticeText(dialog), QStringLiteral("Pagina 127.0.0.1:8080: ") + QString::fromUtf16(t.shown));
    }
    // The port is named only when the origin carries one. An empty origin and "null" both lack a
    // host and share one wording.
    const struct {
        const char* origin;
        const char* speaker;
    } speakers[] = {
        {"https://example.org", "example.org"},
        {"http://127.0.0.1:8080", "127.0.0.1:8080"},
        {"", "unui cadru izolat"},
        {"null", "unui cadru izolat"},
    };
    for (const auto& s : speakers) {
        PageDialog dialog = from;
        dialog.origin = QUrl(QLatin1String(s.origin));
        dialog.text = QStringLiteral("salut");
        EXPECT_EQ(noticeText(dialog), QStringLiteral("Pagina %1: salut").arg(QLatin1String(s.speaker))) << s.origin;
    }
}
