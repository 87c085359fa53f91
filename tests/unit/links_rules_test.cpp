#include "app/folders.h"
#include "browser/linkrules.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using namespace velnor;

namespace {

const QString Base = QStringLiteral("/srv/curs");
const QString Home = QStringLiteral("file:///srv/curs/info/txHome.htm");
const QString InternetMessage = QStringLiteral("message EROARE: Conexiunea Internet nu este accesibila!");

// Records every query and effect in the order the rules ask for them.
class RecordingHost : public LinkHost {
public:
    QSet<QString> files;
    bool online = true;
    QStringList log;

    bool fileExists(const QString& path) override {
        log << QStringLiteral("exists? ") + path;
        return files.contains(path);
    }
    bool isInternetConnected() override {
        log << QStringLiteral("online?");
        return online;
    }
    void startProgram(const QString& path, const QString& workingFolder) override {
        log << QStringLiteral("start ") + path + QStringLiteral(" in ") + workingFolder;
    }
    void leaveStayOnTop() override { log << QStringLiteral("leaveStayOnTop"); }
    void showMessage(const QString& text) override { log << QStringLiteral("message ") + text; }
    void navigate(const QString& url) override { log << QStringLiteral("navigate ") + url; }
    void runSearch(const QString& word) override { log << QStringLiteral("search ") + word; }
    void showSearchPanel() override { log << QStringLiteral("showSearchPanel"); }
};

// Keeps the module strings of one test from leaking into the next.
class LinkRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedBase = BaseFolder;
        m_savedPrograms = ProgramsFolder;
        BaseFolder = Base;
        ProgramsFolder = QStringLiteral("/progs/");
    }
    void TearDown() override {
        BaseFolder = m_savedBase;
        ProgramsFolder = m_savedPrograms;
    }

private:
    QString m_savedBase;
    QString m_savedPrograms;
};

struct Case {
    const char* name;
    QString target;
    QString current;
    QString programsFolder;
    bool online;
    bool cancelled;
    QStringList effects;
};

QString missing(const QString& path) {
    return QStringLiteral("message EROARE: ") + path + QStringLiteral(" nu exista!");
}

QString u(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TEST_F(LinkRulesTest, everyKindOfLink_givesItsOutcomeAndEffectsInOrder) {
    const QString progs = QStringLiteral("/progs/");
    const QString exemple = QStringLiteral("file:///srv/curs/info/EXEMPLE.htm");
    const Case cases[] = {
        // The outcome table, one row per kind of target.
        {"page", u("file:///srv/curs/info/txBooks.htm"), Home, progs, true, false, {}},
        {"document", u("file:///srv/curs/info/doc.VLR"), Home, progs, true, false, {}},
        {"internetOnline", u("http://example.org/"), Home, progs, true, false, {u("online?")}},
        {"internetOffline", u("http://example.org/"), Home, progs, false, true, {u("online?"), InternetMessage}},
        {"programExists",
         u("file:///srv/curs/progs/ex1.EXE"),
         Home,
         progs,
         true,
         true,
         {u("exists? /srv/curs/progs/ex1.EXE"), u("start /srv/curs/progs/ex1.EXE in /srv/curs/progs/"),
          u("leaveStayOnTop"), u("navigate ") + Home}},
        {"programMissing",
         u("file:///srv/curs/progs/ex9.EXE"),
         Home,
         progs,
         true,
         true,
         {u("exists? /srv/curs/progs/ex9.EXE"), missing(u("/srv/curs/progs/ex9.EXE")), u("navigate ") + Home}},
        {"search",
         u("file:///srv/curs/info/xsearch=printf"),
         Home,
         progs,
         true,
         true,
         {u("search printf"), u("showSearchPanel")}},
        {"mailLink", u("mailto:ana@example.org"), Home, progs, true, true, {}},
        {"blankPage", u("about:blank"), Home, progs, true, true, {}},
        {"scriptLink", u("javascript:void(0)"), Home, progs, true, true, {}},
        {"emptyUrl", u(""), Home, progs, true, true, {}},

        // Letter case and near misses.
        {"htmlPage", u("file:///srv/curs/info/a.html"), Home, progs, true, false, {}},
        {"httpsOnline", u("https://example.org/"), Home, progs, true, false, {u("online?")}},
        {"httpsOffline", u("https://example.org/"), Home, progs, false, true, {u("online?"), InternetMessage}},
        {"smallVlrBlocked", u("file:///srv/curs/info/doc.vlr"), Home, progs, true, true, {}},
        {"smallExeBlockedSilently", u("file:///srv/curs/progs/ex1.exe"), Home, progs, true, true, {}},

        // "EXE" anywhere takes the program rule; the later rules still apply.
        {"exeInPageNameStillLoads",
         exemple,
         Home,
         progs,
         true,
         false,
         {u("exists? /srv/curs/progs/EXEMPLE.htm"), missing(u("/srv/curs/progs/EXEMPLE.htm")), u("navigate ") + Home}},
        {"exeWithHttpOffline",
         u("http://example.org/SETUP.EXE"),
         Home,
         progs,
         false,
         true,
         {u("exists? /srv/curs/progs/SETUP.EXE"), missing(u("/srv/curs/progs/SETUP.EXE")), u("navigate ") + Home,
          u("online?"), InternetMessage}},
        {"exeWithHttpOnlineStartsLocalNameAndProceeds",
         u("http://example.org/ex1.EXE"),
         Home,
         progs,
         true,
         false,
         {u("exists? /srv/curs/progs/ex1.EXE"), u("start /srv/curs/progs/ex1.EXE in /srv/curs/progs/"),
          u("leaveStayOnTop"), u("navigate ") + Home, u("online?")}},
        {"searchWordWithExeStillSearches",
         u("file:///srv/curs/info/xsearch=EXEMPLU"),
         Home,
         progs,
         true,
         true,
         {u("exists? /srv/curs/progs/xsearch=EXEMPLU"), missing(u("/srv/curs/progs/xsearch=EXEMPLU")),
          u("navigate ") + Home, u("search EXEMPLU"), u("showSearchPanel")}},
        {"allFourMarks",
         u("http://example.org/xsearch=EXE.htm"),
         Home,
         progs,
         false,
         true,
         {u("exists? /srv/curs/progs/xsearch=EXE.htm"), missing(u("/srv/curs/progs/xsearch=EXE.htm")),
          u("navigate ") + Home, u("search EXE.htm"), u("showSearchPanel")}},

        // Search words.
        {"searchWithHttpNeverProbed",
         u("http://example.org/xsearch=C++"),
         Home,
         progs,
         false,
         true,
         {u("search C++"), u("showSearchPanel")}},
        {"searchWithoutEquals",
         u("file:///srv/curs/info/xsearch"),
         Home,
         progs,
         true,
         true,
         {u("search file:///srv/curs/info/xsearch"), u("showSearchPanel")}},
        {"searchTrailingEquals",
         u("file:///srv/curs/info/xsearch="),
         Home,
         progs,
         true,
         true,
         {u("search "), u("showSearchPanel")}},
        {"searchEscapedWord",
         u("file:///srv/curs/info/xsearch=ana%20maria%2B%C8%99ir"),
         Home,
         progs,
         true,
         true,
         {u("search ana maria+\xc8\x99ir"), u("showSearchPanel")}},
        {"searchFromPageUrlStopped",
         u("file:///srv/curs/info/txSearch.htm?xsearch=a=b"),
         Home,
         progs,
         true,
         true,
         {u("search a=b"), u("showSearchPanel")}},

        // The program's name and folder.
        {"programNameEscaped",
         u("file:///srv/curs/progs/ex%201%C8%99.EXE"),
         Home,
         progs,
         true,
         true,
         {u("exists? /srv/curs/progs/ex 1\xc8\x99.EXE"),
          u("start /srv/curs/progs/ex 1\xc8\x99.EXE in /srv/curs/progs/"), u("leaveStayOnTop"), u("navigate ") + Home}},
        {"programAfterBackslash",
         u("file:///srv/curs/info\\ex1.EXE"),
         Home,
         progs,
         true,
         true,
         {u("exists? /srv/curs/progs/ex1.EXE"), u("start /srv/curs/progs/ex1.EXE in /srv/curs/progs/"),
          u("leaveStayOnTop"), u("navigate ") + Home}},
        {"programLinkWithoutSeparator",
         u("EXE"),
         Home,
         progs,
         true,
         true,
         {u("exists? /srv/curs/progs/EXE"), missing(u("/srv/curs/progs/EXE")), u("navigate ") + Home}},
        {"archiveFolder",
         u("file:///srv/curs/info/q1.EXE"),
         Home,
         u("/qz417/"),
         true,
         true,
         {u("exists? /srv/curs/qz417/q1.EXE"), u("start /srv/curs/qz417/q1.EXE in /srv/curs/qz417/"),
          u("leaveStayOnTop"), u("navigate ") + Home}},

        // Only a file directly inside the programs folder may start, even where a file
        // of that name exists.
        {"emptyName",
         u("file:///srv/curs/EXE/"),
         Home,
         progs,
         true,
         true,
         {missing(u("/srv/curs/progs/")), u("navigate ") + Home}},
        {"dotDot",
         u("http://EXE/.."),
         Home,
         progs,
         true,
         false,
         {missing(u("/srv/curs/progs/..")), u("navigate ") + Home, u("online?")}},
        {"escapedDotDot",
         u("file:///srv/curs/EXE/%2E%2E"),
         Home,
         progs,
         true,
         true,
         {missing(u("/srv/curs/progs/..")), u("navigate ") + Home}},
        {"escapedSlash",
         u("file:///srv/curs/progs/..%2Fsecret.EXE"),
         Home,
         progs,
         true,
         true,
         {missing(u("/srv/curs/progs/../secret.EXE")), u("navigate ") + Home}},
        {"escapedBackslash",
         u("file:///srv/curs/progs/..%5Csecret.EXE"),
         Home,
         progs,
         true,
         true,
         {missing(u("/srv/curs/progs/..\\secret.EXE")), u("navigate ") + Home}},

        // A page whose own URL holds "EXE" is not requested again.
        {"programFromExePage",
         u("file:///srv/curs/progs/ex1.EXE"),
         exemple,
         progs,
         true,
         true,
         {u("exists? /srv/curs/progs/ex1.EXE"), u("start /srv/curs/progs/ex1.EXE in /srv/curs/progs/"),
          u("leaveStayOnTop")}},
        {"missingProgramFromExePage",
         u("file:///srv/curs/progs/ex9.EXE"),
         exemple,
         progs,
         true,
         true,
         {u("exists? /srv/curs/progs/ex9.EXE"), missing(u("/srv/curs/progs/ex9.EXE"))}},

        // Before the first page there is no page to request again (the start page of a course
        // folder whose path holds "EXE"): requesting an empty URL would put a blank page in
        // place of the one being loaded.
        {"exeStartPageBeforeAnyPage",
         u("file:///srv/EXEMPLE/info/txHome.htm"),
         u(""),
         progs,
         true,
         false,
         {u("exists? /srv/curs/progs/txHome.htm"), missing(u("/srv/curs/progs/txHome.htm"))}},
        {"programBeforeAnyPage",
         u("file:///srv/curs/progs/ex1.EXE"),
         u(""),
         progs,
         true,
         true,
         {u("exists? /srv/curs/progs/ex1.EXE"), u("start /srv/curs/progs/ex1.EXE in /srv/curs/progs/"),
          u("leaveStayOnTop")}},
    };

    for (const Case& c : cases) {
        for (const bool cancelBefore : {false, true}) {
            ProgramsFolder = c.programsFolder;
            RecordingHost host;
            host.online = c.online;
            // Files that exist, traps included: the guard on the name must keep them unstarted.
            host.files = {u("/srv/curs/progs/ex1.EXE"),
                          u("/srv/curs/progs/ex 1\xc8\x99.EXE"),
                          u("/srv/curs/qz417/q1.EXE"),
                          u("/srv/curs/progs/"),
                          u("/srv/curs/progs/.."),
                          u("/srv/curs/progs/../secret.EXE"),
                          u("/srv/curs/progs/..\\secret.EXE")};
            LinkRules rules(host);
            bool cancel = cancelBefore;
            rules.beforeNavigate(c.target, c.current, cancel);
            EXPECT_EQ(cancel, c.cancelled || cancelBefore) << c.name << " cancel before " << cancelBefore;
            EXPECT_EQ(host.log, c.effects) << c.name << "\n  got: " << host.log.join(u(" | ")).toStdString();
        }
    }
}

TEST_F(LinkRulesTest, rulesReadTheFoldersAsTheyStandAtEachEvent) {
    RecordingHost host;
    LinkRules rules(host);
    bool cancel = false;
    rules.beforeNavigate(u("file:///x/ex9.EXE"), Home, cancel);
    ProgramsFolder = u("/qz417/");
    rules.beforeNavigate(u("file:///x/ex9.EXE"), Home, cancel);
    const QStringList messages = host.log.filter(u("message"));
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], missing(u("/srv/curs/progs/ex9.EXE")));
    EXPECT_EQ(messages[1], missing(u("/srv/curs/qz417/ex9.EXE")));
}

namespace {

// A browser stand-in whose every request comes back through the rules as a new event,
// from the page that was current, as the real control does.
class EchoingHost : public RecordingHost {
public:
    LinkRules* rules = nullptr;
    QString current;
    int events = 0;

    void navigate(const QString& url) override {
        RecordingHost::navigate(url);
        event(url);
    }
    void event(const QString& url) {
        if (++events > 20) {
            return;
        }
        bool cancel = false;
        rules->beforeNavigate(url, current, cancel);
    }
};

} // namespace

TEST_F(LinkRulesTest, programLinkRequestsCurrentPageAgain_chainEndsEvenWhenThatPageHoldsExe) {
    struct Chain {
        const char* name;
        QString current;
        QString link;
        int events;
    } chains[] = {
        {"plainPage", Home, u("file:///srv/curs/progs/ex1.EXE"), 2},
        {"exePage", u("file:///srv/curs/info/EXEMPLE.htm"), u("file:///srv/curs/progs/ex1.EXE"), 1},
        {"exePageToExePage", u("file:///srv/curs/info/EXEMPLE.htm"), u("file:///srv/curs/info/EXEMPLE2.htm"), 1},
        {"exeCourseFolder", u("file:///srv/EXE/info/txHome.htm"), u("file:///srv/EXE/info/txBooks.htm"), 1},
    };
    for (const Chain& c : chains) {
        EchoingHost host;
        host.files = {u("/srv/curs/progs/ex1.EXE")};
        LinkRules rules(host);
        host.rules = &rules;
        host.current = c.current;
        host.event(c.link);
        EXPECT_EQ(host.events, c.events) << c.name << ": " << host.log.join(u(" | ")).toStdString();
    }
}

TEST(GetParamValue, valueAfterFirstEquals_escapesDecoded_plusKept) {
    const struct {
        QString text;
        QString value;
    } cases[] = {
        {u("xsearch=printf"), u("printf")},
        {u("xsearch"), u("xsearch")},
        {u("xsearch="), u("")},
        {u(""), u("")},
        {u("="), u("")},
        {u("a=b=c"), u("b=c")},
        {u("x=C++"), u("C++")},
        {u("x=C%2B%2B"), u("C++")},
        {u("x=ana%20maria"), u("ana maria")},
        {u("x=ana+maria"), u("ana+maria")},
        {u("x=%C8%99ir%20%C3%AEn"), u("\xc8\x99ir \xc3\xaen")},
        {u("x=\xc8\x99ir"), u("\xc8\x99ir")},
        {u("x=100%25"), u("100%")},
        {u("x=a%3Db"), u("a=b")},
        {u("x=50%"), u("50%")},
        {u("x=%zz"), u("%zz")},
        {u("x=%2"), u("%2")},
        {u("x=%%41"), u("%A")},
        {u("x=%e2%82%ac"), u("\xe2\x82\xac")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetParamValue(c.text), c.value) << c.text.toStdString();
    }
}
