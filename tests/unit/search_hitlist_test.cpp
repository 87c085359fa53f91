#include "search/hitlist.h"
#include "search/textdecoding.h"

#include <gtest/gtest.h>

using namespace velnor;

TEST(HitList, noDocumentsLine_holdsTheWordBetweenQuotes) {
    EXPECT_EQ(noDocumentsLine(QStringLiteral("printf")),
              QStringLiteral("...Nu au fost gasite documente sa contina 'printf'."));
    EXPECT_EQ(noDocumentsLine(QString::fromUtf8("\xc8\x99ir")),
              QString::fromUtf8("...Nu au fost gasite documente sa contina '\xc8\x99ir'."));
}

// Page or viewer is decided on the hit's path below the course folder, wherever the course lives.
TEST(HitList, opensInBrowser_htmBelowTheCourseFolderOnly) {
    struct Case {
        const char* root;
        const char* hit;
        bool browser;
    } cases[] = {
        {"/curs", "/curs/info/a.htm", true},
        {"/curs", "/curs/info/a.html", true},
        {"/curs", "/curs/pages.htm_files/x.c", true},
        {"/curs", "/curs/progs/p1.c", false},
        {"/curs", "/curs/...Nu/x.c", false},
        {"/curs", "/curs/A.HTM", false},
        {"/tmp/kurs.htm/curs", "/tmp/kurs.htm/curs/progs/p1.c", false},
        {"/tmp/kurs.htm/curs", "/tmp/kurs.htm/curs/info/a.htm", true},
        {"/tmp/x.htm", "/tmp/x.htm/p.c", false},
        {"", "/info/a.htm", true},
        {"", "/progs/a.c", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(opensInBrowser(QByteArray(c.hit), QByteArray(c.root)), c.browser) << c.root << " " << c.hit;
    }
}

// A name shows on one line, decoded as the viewer decodes text, its control characters visible.
TEST(HitList, shownName_oneLine_controlsVisible_decodedAsTheViewer) {
    EXPECT_EQ(shownName("/curs/a\nb.c"), QString::fromUtf8("/curs/a\xe2\x90\x8a"
                                                           "b.c"));
    EXPECT_EQ(shownName("/curs/t\tab\r.c"), QString::fromUtf8("/curs/t\xe2\x90\x89"
                                                              "ab\xe2\x90\x8d.c"));
    EXPECT_EQ(shownName("/curs/\xc8\x99ir.c"), QString::fromUtf8("/curs/\xc8\x99ir.c"));
    EXPECT_EQ(shownName("/curs/\xba"
                        "tara.c"),
              QString::fromUtf8("/curs/\xc5\x9f"
                                "tara.c"));
    EXPECT_EQ(shownName("/curs/a\xe2\x80\xaeg.c"), QString::fromUtf8("/curs/a\xef\xbf\xbdg.c"));
    EXPECT_EQ(unreadableHitText(QStringLiteral("/curs/a.c"), QStringLiteral("nu mai exista")),
              QStringLiteral("Fisierul /curs/a.c nu poate fi citit: nu mai exista."));
    EXPECT_EQ(unreadableCourseText(QStringLiteral("/curs"), QStringLiteral("nu aveti permisiunea de a-l citi")),
              QStringLiteral("Folderul cursului /curs nu poate fi citit: nu aveti permisiunea de a-l citi."));
}

// Valid UTF-8 reads as UTF-8 stretch by stretch, every other byte as windows-1250.
TEST(TextDecoding, utf8WhereValid_windows1250Elsewhere_perStretch) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"utf8",
         "Afi\xc8\x99"
         "eaz\xc4\x83 \xc8\x9b"
         "ara",
         QString::fromUtf8("Afi\xc8\x99"
                           "eaz\xc4\x83 \xc8\x9b"
                           "ara")},
        {"windows1250",
         "Afi\xba"
         "eaz\xe3 \xfe"
         "ara",
         QString::fromUtf8("Afi\xc5\x9f"
                           "eaz\xc4\x83 \xc5\xa3"
                           "ara")},
        {"oneBadByteInUtf8",
         "caf\xc3\xa9 \xe9 na\xc3\xaf"
         "ve",
         QString::fromUtf8("caf\xc3\xa9 \xc3\xa9 na\xc3\xaf"
                           "ve")},
        {"truncatedSequence", "a\xe2\x82", QString::fromUtf8("a\xc3\xa2\xe2\x80\x9a")},
        {"overlong", "\xc0\xaf", QString::fromUtf8("\xc5\x94\xc5\xbb")},
        {"surrogateEncoded", "\xed\xa0\x80", QString::fromUtf8("\xc3\xad\xc2\xa0\xe2\x82\xac")},
        {"fourBytes", "\xf0\x9f\x98\x80!", QString::fromUtf8("\xf0\x9f\x98\x80!")},
        {"nul", QByteArray("a\0b", 3), QString::fromLatin1("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeText(c.bytes), c.text) << c.name;
    }
    EXPECT_EQ(unfinishedUtf8("ab\xe2\x82"), 2);
    EXPECT_EQ(unfinishedUtf8("ab\xc8"), 1);
    EXPECT_EQ(unfinishedUtf8("ab\xc8\x99"), 0);
    EXPECT_EQ(unfinishedUtf8("ab\xff"), 0);
}

// Every character that shows nothing yet reorders, hides or breaks what is read shows as one
// symbol; its neighbours stay.
TEST(TextDecoding, visibleControls_invisibleMarksReplaced_oneForOne) {
    for (const char16_t mark : {u'\u061C', u'\u200B', u'\u200C', u'\u200D', u'\u200E', u'\u200F', u'\u2028', u'\u2029',
                                u'\u202A', u'\u202E', u'\u2060', u'\u2066', u'\u2069', u'\uFEFF'}) {
        const QString text = QStringLiteral("b") + QChar(mark) + QStringLiteral("=2");
        EXPECT_EQ(withVisibleControls(text, ControlsShown::ButLineBreaks), QString::fromUtf8("b\xef\xbf\xbd=2"))
            << std::hex << int(mark);
    }
    // Their neighbours stay: a hair space, a hyphen, an Arabic and a Hebrew letter.
    const QString kept = QString::fromUtf8("\xe2\x80\x8a\xe2\x80\x90\xd8\xa8\xd7\x90");
    EXPECT_EQ(withVisibleControls(kept, ControlsShown::ButLineBreaks), kept);
    // A byte order mark is kept by the decoding, wherever it stands.
    const QString bom(QChar(0xFEFF));
    EXPECT_EQ(decodeText("\xef\xbb\xbf"
                         "a\xef\xbb\xbf"),
              bom + QLatin1Char('a') + bom);
}

TEST(TextDecoding, visibleControls_textKeepsLineBreaksAndTabs_bidiAndC1Replaced) {
    const QString text = QString::fromUtf8("a\tb\nc\rd\x01\x1b\x7f\xc2\x85\xe2\x80\xae\xe2\x81\xa6"
                                           "e");
    EXPECT_EQ(withVisibleControls(text, ControlsShown::ButLineBreaks),
              QString::fromUtf8("a\tb\nc\rd\xe2\x90\x81\xe2\x90\x9b\xe2\x90\xa1\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
                                "e"));
    EXPECT_EQ(withVisibleControls(QStringLiteral("a\tb\n"), ControlsShown::All), QString::fromUtf8("a\xe2\x90\x89"
                                                                                                   "b\xe2\x90\x8a"));
    EXPECT_EQ(withVisibleControls(QString(3, QChar(0)), ControlsShown::ButLineBreaks), QString(3, QChar(0x2400)));
}
