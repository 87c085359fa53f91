#include "core/folders.h"
#include "links/linkrules.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>

using namespace velnor;

// Texts in failure messages as text.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QString Base = QStringLiteral("/srv/curs");
const QString Home = QStringLiteral("file:///srv/curs/info/txHome.htm");
const QString InternetMessage = QStringLiteral("message EROARE: Conexiunea Internet nu este accesibila!");

// Records the rules' questions in the order they ask them; the real-path question apart, since
// every local file of the course asks it first.
class RecordingQueries final : public LinkQueries {
public:
    QSet<QString> files;
    bool online = true;
    // Names in the course that a symbolic link leads out of it, and everything below them.
    QStringList ledOut = {QStringLiteral("/srv/curs/info/pw.htm"), QStringLiteral("/srv/curs/info/etclink")};
    QStringList asked;
    QStringList realPathsAsked;

    bool fileExists(const QString& path) override {
        asked << QStringLiteral("exists? ") + path;
        return files.contains(path);
    }
    bool isInternetConnected() override {
        asked << QStringLiteral("online?");
        return online;
    }
    bool isInsideByRealPath(const QString& path, const QString& folder) override {
        realPathsAsked << path + QStringLiteral(" in ") + folder;
        return std::none_of(ledOut.begin(), ledOut.end(), [&](const QString& link) {
            return path == link || path.startsWith(link + QLatin1Char('/'));
        });
    }
};

// An effect as the tables write it.
QString describe(const LinkEffect& effect) {
    switch (effect.kind) {
    case LinkEffect::Kind::StartProgram:
        return QStringLiteral("start ") + effect.path + QStringLiteral(" in ") + effect.folder;
    case LinkEffect::Kind::LeaveStayOnTop:
        return QStringLiteral("leaveStayOnTop");
    case LinkEffect::Kind::MissingProgramBox:
        return QStringLiteral("message ") + missingProgramText(effect.path);
    case LinkEffect::Kind::RequestCurrentPage:
        return QStringLiteral("navigate ") + effect.url;
    case LinkEffect::Kind::Search:
        return QStringLiteral("search ") + QString::fromUtf8(effect.word);
    case LinkEffect::Kind::ShowSearchPanel:
        return QStringLiteral("showSearchPanel");
    case LinkEffect::Kind::InternetBox:
        return QStringLiteral("message ") + noInternetText();
    case LinkEffect::Kind::OpenSource:
        return QStringLiteral("edit ") + effect.path;
    case LinkEffect::Kind::SourceBox:
        return QStringLiteral("message ") + sourceNotOpenedText(effect.path, effect.why);
    }
    return QString();
}

// What the rules decide for one navigation: the questions asked and the effects, each in order.
struct Outcome {
    QStringList queries;
    QStringList effects;
    bool cancelled = false;
    QList<QByteArray> words;
    QStringList realPaths; // the real-path questions asked

    // Questions and effects in one list, to compare two decisions whole.
    QStringList log() const { return queries + effects; }
};

// The student's navigations of these tables are made in a course page, unless a case names the
// document the student acted in.
Outcome decide(const Course& course, Navigation navigation, const QSet<QString>& files, bool online = false) {
    RecordingQueries queries;
    queries.files = files;
    queries.online = online;
    if (navigation.cause == NavigationCause::Student && navigation.initiator.isEmpty()) {
        navigation.initiator =
            fileUrl(course.BaseFolder + QStringLiteral("/info/txHome.htm")).toString(QUrl::FullyEncoded);
    }
    const LinkDecision decision = decideNavigation(navigation, course, queries);
    Outcome outcome;
    outcome.queries = queries.asked;
    outcome.realPaths = queries.realPathsAsked;
    outcome.cancelled = decision.cancel;
    for (const LinkEffect& effect : decision.effects) {
        outcome.effects << describe(effect);
        if (effect.kind == LinkEffect::Kind::Search) {
            outcome.words << effect.word;
        }
    }
    return outcome;
}

Outcome decide(const QString& base, const Navigation& navigation, const QSet<QString>& files, bool online = false) {
    return decide(Course{base, QStringLiteral("/progs/")}, navigation, files, online);
}

bool isQuery(const QString& line) {
    return line.startsWith(QStringLiteral("exists? ")) || line == QStringLiteral("online?");
}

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

TEST(LinkRules, everyKindOfLink_givesItsOutcomeAndEffectsInOrder) {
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
         {u("search /info/xsearch"), u("showSearchPanel")}},
        {"internetSearchWithoutEquals",
         u("http://example.org/xsearch"),
         Home,
         progs,
         true,
         true,
         {u("search http://example.org/xsearch"), u("showSearchPanel")}},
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
         u("ftp://EXE/%2E%2E"),
         Home,
         progs,
         true,
         true,
         {missing(u("/srv/curs/progs/..")), u("navigate ") + Home}},
        {"escapedSlash",
         u("ftp://x/progs/..%2Fsecret.EXE"),
         Home,
         progs,
         true,
         true,
         {missing(u("/srv/curs/progs/../secret.EXE")), u("navigate ") + Home}},
        // A local file URL that climbs is no file of the course, whatever it names.
        {"localEscapedDotDot", u("file:///srv/curs/EXE/%2E%2E"), Home, progs, true, true, {}},
        {"localEscapedSlash", u("file:///srv/curs/progs/..%2Fsecret.EXE"), Home, progs, true, true, {}},
        {"escapedBackslash",
         u("file:///srv/curs/progs/..%5Csecret.EXE"),
         Home,
         progs,
         true,
         true,
         {missing(u("/srv/curs/progs/..\\secret.EXE")), u("navigate ") + Home}},

        // A local file that a symbolic link leads out of the course is stopped as any file outside
        // it, whatever its name holds; one that a link keeps inside is the course's.
        {"linkOutToFile", u("file:///srv/curs/info/pw.htm"), Home, progs, true, true, {}},
        {"linkOutToFolder", u("file:///srv/curs/info/etclink"), Home, progs, true, true, {}},
        {"throughLinkOut", u("file:///srv/curs/info/etclink/hostname"), Home, progs, true, true, {}},
        {"throughLinkOutPageMark", u("file:///srv/curs/info/etclink/shadow#.htm"), Home, progs, true, true, {}},
        {"throughLinkOutDocument", u("file:///srv/curs/info/etclink/a.VLR"), Home, progs, true, true, {}},
        {"throughLinkOutProgram", u("file:///srv/curs/info/etclink/ex1.EXE"), Home, progs, true, true, {}},
        {"throughLinkOutSearch", u("file:///srv/curs/info/etclink/xsearch?w=int"), Home, progs, true, true, {}},
        {"throughLinkOutInternetOffline", u("file:///srv/curs/info/etclink/http.htm"), Home, progs, false, true, {}},
        {"linkOutEscaped", u("file:///srv/curs/info/p%77.htm"), Home, progs, true, true, {}},
        {"besideLinkOut", u("file:///srv/curs/info/pw.html"), Home, progs, true, false, {}},
        {"linkStayingInside", u("file:///srv/curs/info/alias.htm"), Home, progs, true, false, {}},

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

        // Before the first page there is no page to request again (a start page whose name holds
        // "EXE"): requesting an empty URL would put a blank page in place of the one being loaded.
        {"exeStartPageBeforeAnyPage",
         u("file:///srv/curs/info/EXEMPLE.htm"),
         u(""),
         progs,
         true,
         false,
         {u("exists? /srv/curs/progs/EXEMPLE.htm"), missing(u("/srv/curs/progs/EXEMPLE.htm"))}},
        {"programBeforeAnyPage",
         u("file:///srv/curs/progs/ex1.EXE"),
         u(""),
         progs,
         true,
         true,
         {u("exists? /srv/curs/progs/ex1.EXE"), u("start /srv/curs/progs/ex1.EXE in /srv/curs/progs/"),
          u("leaveStayOnTop")}},
    };

    // Files that exist, traps included: the guard on the name must keep them unstarted.
    const QSet<QString> files = {u("/srv/curs/progs/ex1.EXE"),
                                 u("/srv/curs/progs/ex 1\xc8\x99.EXE"),
                                 u("/srv/curs/qz417/q1.EXE"),
                                 u("/srv/curs/progs/"),
                                 u("/srv/curs/progs/.."),
                                 u("/srv/curs/progs/../secret.EXE"),
                                 u("/srv/curs/progs/..\\secret.EXE")};
    for (const Case& c : cases) {
        const Outcome o = decide(Course{Base, c.programsFolder}, {c.target, c.current, NavigationCause::Student, {}},
                                 files, c.online);
        QStringList queries;
        QStringList effects;
        for (const QString& line : c.effects) {
            (isQuery(line) ? queries : effects) << line;
        }
        EXPECT_EQ(o.cancelled, c.cancelled) << c.name;
        EXPECT_EQ(o.queries, queries) << c.name << "\n  asked: " << o.queries.join(u(" | ")).toStdString();
        EXPECT_EQ(o.effects, effects) << c.name << "\n  got: " << o.effects.join(u(" | ")).toStdString();
    }
}

TEST(LinkRules, programsFolder_isTheCoursesAsItStandsAtEachDecision) {
    const Navigation link{u("file:///srv/curs/x/ex9.EXE"), Home, NavigationCause::Student, {}};
    EXPECT_EQ(decide(Course{Base, u("/progs/")}, link, {}).effects.filter(u("message")),
              QStringList{missing(u("/srv/curs/progs/ex9.EXE"))});
    EXPECT_EQ(decide(Course{Base, u("/qz417/")}, link, {}).effects.filter(u("message")),
              QStringList{missing(u("/srv/curs/qz417/ex9.EXE"))});
}

namespace {

// A browser stand-in: each page the decision requests again comes back through the rules as the
// program's own navigation, from the page that was current, as the real control does. Returns the
// number of navigations decided, at most 20.
int echoedNavigations(const QString& base, const QString& current, const QString& link, const QSet<QString>& files) {
    int events = 0;
    QStringList pending{link};
    NavigationCause cause = NavigationCause::Student;
    while (!pending.isEmpty() && events < 20) {
        ++events;
        const QString url = pending.takeFirst();
        RecordingQueries queries;
        queries.files = files;
        const LinkDecision decision =
            decideNavigation({url, current, cause, current}, Course{base, u("/progs/")}, queries);
        for (const LinkEffect& effect : decision.effects) {
            if (effect.kind == LinkEffect::Kind::RequestCurrentPage) {
                pending << effect.url;
            }
        }
        cause = NavigationCause::Program;
    }
    return events;
}

} // namespace

TEST(LinkRules, programLinkRequestsCurrentPageAgain_chainEndsEvenWhenThatPageHoldsExe) {
    struct Chain {
        const char* name;
        QString base;
        QString current;
        QString link;
        int events;
    } chains[] = {
        {"plainPage", Base, Home, u("file:///srv/curs/progs/ex1.EXE"), 2},
        {"exePage", Base, u("file:///srv/curs/info/EXEMPLE.htm"), u("file:///srv/curs/progs/ex1.EXE"), 1},
        {"exePageToExePage", Base, u("file:///srv/curs/info/EXEMPLE.htm"), u("file:///srv/curs/info/EXEMPLE2.htm"), 1},
        // The course folder's own name is no program link: the page is not requested again.
        {"exeCourseFolder", u("/srv/EXE"), u("file:///srv/EXE/info/txHome.htm"), u("file:///srv/EXE/progs/ex1.EXE"), 2},
    };
    for (const Chain& c : chains) {
        EXPECT_EQ(
            echoedNavigations(c.base, c.current, c.link, {u("/srv/curs/progs/ex1.EXE"), u("/srv/EXE/progs/ex1.EXE")}),
            c.events)
            << c.name;
    }
}

namespace {

// The URL of a file of a course, as the program builds it and the browser reports it; below may
// end in a query or a fragment.
QString courseUrl(const QString& base, const QString& below) {
    const qsizetype end = below.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    return fileUrl(base + below.left(end)).toString(QUrl::FullyEncoded) + (end < 0 ? QString() : below.mid(end));
}

} // namespace

TEST(LinkRules, whereTheCourseLives_changesNothing) {
    const QString reference = u("/home/ana/curs");
    const QString bases[] = {
        u("/srv/http/curs"),          u("/home/ana/EXEMPLE/curs"),
        u("/home/ana/curs.htm.d/x"),  u("/home/ana/xsearch/curs"),
        u("/home/ana/a=b/curs.VLR"),  u("/home/a\\b/curs"),
        u("/home/ana/curs 100% #1?"), pathFromBytes(QByteArray("/home/ana/x\xff/curs")),
    };
    // Below the course folder: what follows the folder in a page's URL.
    const QString links[] = {
        u("/info/txHome.htm"),
        u("/info/txBooks.htm#sus"),
        u("/info/notite.VLR"),
        u("/info/ex1.EXE"),
        u("/info/ex9.EXE"),
        u("/info/xsearch?w=int"),
        u("/info/xsearch.htm?w=C%2B%2B"),
        u("/info/imagine.png"),
        u("/info/EXEMPLE.htm"),
        u("/info/"),
        u("/progs/exemplu.c"),
    };
    for (const QString& base : bases) {
        for (const QString& link : links) {
            for (const QString& current : {QString(), u("/info/txHome.htm")}) {
                for (const NavigationCause cause : {NavigationCause::Student, NavigationCause::Page, {}}) {
                    const auto run = [&](const QString& folder) {
                        return decide(folder,
                                      {courseUrl(folder, link),
                                       current.isEmpty() ? QString() : courseUrl(folder, current),
                                       cause,
                                       {}},
                                      {folder + u("/progs/ex1.EXE")});
                    };
                    const Outcome expected = run(reference);
                    const Outcome got = run(base);
                    QStringList effects = got.log();
                    // The paths and URLs in the effects name the folder the course is in.
                    for (QString& effect : effects) {
                        effect.replace(courseUrl(base, QString()), courseUrl(reference, QString()));
                        effect.replace(base, reference);
                    }
                    const std::string what = base.toStdString() + " " + link.toStdString() + " from '" +
                                             current.toStdString() + "' cause " + std::to_string(int(cause));
                    EXPECT_EQ(effects, expected.log()) << what << "\n  got: " << got.log().join(u(" | ")).toStdString();
                    EXPECT_EQ(got.cancelled, expected.cancelled) << what;
                    EXPECT_EQ(got.words, expected.words) << what;
                }
            }
        }
    }
}

TEST(LinkRules, localFileOutsideTheCourse_stoppedWithoutAWord) {
    const QString outside[] = {
        u("file:///etc/passwd#.htm"),
        u("file:///etc/?x=.htm"),
        u("file:///etc/shadow?xsearch=a.htm"),
        u("file:///srv/progs/ex1.EXE"),
        u("file:///srv/cursuri/info/txHome.htm"),
        u("file:///srv/cur/info/txHome.htm"),
        u("file:///srv/curs/../etc/passwd.htm"),
        u("file:///srv/curs/info/%2E%2E/%2e%2E/x.htm"),
        u("file:///srv/curs/./info/txHome.htm"),
        u("file:///srv/curs%2Finfo/txHome.htm"),
        u("file://server/srv/curs/info/txHome.htm"),
        u("FILE:///etc/passwd.htm"),
        u("file:/etc/passwd.htm"),
        u("file:///"),
    };
    for (const QString& target : outside) {
        for (const NavigationCause cause :
             {NavigationCause::Student, NavigationCause::Program, NavigationCause::Page, {}}) {
            const Outcome o = decide(Base, {target, Home, cause, {}}, {u("/srv/curs/progs/ex1.EXE")}, true);
            EXPECT_TRUE(o.cancelled) << target.toStdString();
            EXPECT_EQ(o.log(), QStringList()) << target.toStdString();
        }
    }
    // The course's own files, however the browser writes them, are the course's.
    const QString inside[] = {
        u("file:///srv/curs/info/txBooks.htm"),   u("file://localhost/srv/curs/info/txBooks.htm"),
        u("file:////srv//curs/info/txBooks.htm"), u("file:///srv/%63urs/info/txBooks.htm"),
        u("file:///srv/curs/info/a%2E%2Eb.htm"),
    };
    for (const QString& target : inside) {
        const Outcome o = decide(Base, {target, Home, NavigationCause::Student, {}}, {}, true);
        EXPECT_FALSE(o.cancelled) << target.toStdString();
        EXPECT_EQ(o.log(), QStringList()) << target.toStdString();
    }
}

TEST(LinkRules, localFileLedOutBySymbolicLink_stoppedAsAFileOutside_realPathAskedOnlyForCourseFiles) {
    // Led out of the course: for every cause the outcome of a file outside it, with no other question.
    const QString ledOut[] = {
        u("file:///srv/curs/info/pw.htm"),
        u("file:///srv/curs/info/etclink/hostname"),
        u("file:///srv/curs/info/etclink/ex1.EXE"),
        u("file:///srv/curs/info/etclink/xsearch?w=int"),
        u("file://localhost/srv//%63urs/info/etclink/passwd#.htm"),
    };
    for (const QString& target : ledOut) {
        for (const NavigationCause cause :
             {NavigationCause::Student, NavigationCause::Program, NavigationCause::Page}) {
            for (const bool online : {false, true}) {
                const Outcome o = decide(Base, {target, Home, cause, {}}, {u("/srv/curs/progs/ex1.EXE")}, online);
                const Outcome outside = decide(Base, {u("file:///etc/passwd.htm"), Home, cause, {}},
                                               {u("/srv/curs/progs/ex1.EXE")}, online);
                EXPECT_TRUE(o.cancelled) << target.toStdString();
                EXPECT_EQ(o.log(), outside.log()) << target.toStdString();
                EXPECT_EQ(o.log(), QStringList()) << target.toStdString();
                EXPECT_EQ(o.realPaths.size(), 1) << target.toStdString();
            }
        }
    }
    // The question names the file the browser opens, in the course folder; it is asked once, and
    // only for a local file inside the course by its name.
    const struct {
        QString target;
        QStringList asked;
    } cases[] = {
        {u("file:///srv/curs/info/txBooks.htm"), {u("/srv/curs/info/txBooks.htm in /srv/curs")}},
        {u("file:///srv/curs/info/a%20b.htm?x=1#sus"), {u("/srv/curs/info/a b.htm in /srv/curs")}},
        {u("file:///srv/curs/info/xsearch?w=int"), {u("/srv/curs/info/xsearch in /srv/curs")}},
        {u("file:///srv/curs/progs/ex1.EXE"), {u("/srv/curs/progs/ex1.EXE in /srv/curs")}},
        {u("file:///srv/curs"), {u("/srv/curs in /srv/curs")}},
        {u("file:///etc/passwd"), {}},
        {u("file:///srv/cursuri/info/txHome.htm"), {}},
        {u("file:///srv/curs/../etc/passwd.htm"), {}},
        {u("file://server/srv/curs/info/txHome.htm"), {}},
        {u("http://example.org/srv/curs/info/pw.htm"), {}},
        {u("mailto:ana@example.org"), {}},
        {u("about:blank"), {}},
    };
    for (const auto& c : cases) {
        for (const NavigationCause cause : {NavigationCause::Student, NavigationCause::Page}) {
            EXPECT_EQ(decide(Base, {c.target, Home, cause, {}}, {}, true).realPaths, c.asked) << c.target.toStdString();
        }
    }
}

TEST(LinkRules, programOrSearchLinkAPageFollowsByItself_stoppedWithoutAWord_restAsForTheStudent) {
    const QSet<QString> files = {u("/srv/curs/progs/ex1.EXE"), u("/srv/curs/progs/quick.EXE")};
    const QString stopped[] = {
        u("file:///srv/curs/info/ex1.EXE"),
        u("file:///srv/curs/info/missing.EXE"),
        u("file:///srv/curs/info/xsearch?w=int"),
        u("file:///srv/curs/info/EXEMPLE.htm"),
        u("http://127.0.0.1:8765/quick.EXE"),
        u("http://127.0.0.1:8765/xsearch?w=int"),
        u("file:///srv/curs/info/xedit?f=progs/ex1.c"),
    };
    for (const QString& target : stopped) {
        for (const bool online : {false, true}) {
            const Outcome o = decide(Base, {target, Home, NavigationCause::Page, {}}, files, online);
            EXPECT_TRUE(o.cancelled) << target.toStdString();
            EXPECT_EQ(o.log(), QStringList()) << target.toStdString();
            // The student and the program still get what the link does.
            for (const NavigationCause cause : {NavigationCause::Student, NavigationCause::Program, {}}) {
                EXPECT_FALSE(decide(Base, {target, Home, cause, {}}, files, online).effects.isEmpty())
                    << target.toStdString();
            }
        }
    }
    // Any other link acts for a page as it does for the student (but for the Internet box offline,
    // which only the student gets: see internetLinkOffline_...).
    const QString others[] = {
        u("file:///srv/curs/info/txBooks.htm"),
        u("file:///srv/curs/info/doc.VLR"),
        u("http://example.org/"),
        u("mailto:ana@example.org"),
        u("about:blank"),
        u("file:///srv/curs/info/imagine.png"),
    };
    for (const QString& target : others) {
        for (const bool online : {false, true}) {
            const Outcome page = decide(Base, {target, Home, NavigationCause::Page, {}}, files, online);
            const Outcome student = decide(Base, {target, Home, NavigationCause::Student, {}}, files, online);
            if (!online && target.startsWith(u("http"))) {
                EXPECT_EQ(page.log(), QStringList{u("online?")}) << target.toStdString();
                EXPECT_TRUE(page.cancelled);
                continue;
            }
            EXPECT_EQ(page.log(), student.log()) << target.toStdString();
            EXPECT_EQ(page.cancelled, student.cancelled) << target.toStdString();
        }
    }
}

TEST(LinkRules, strangersPage_neverReachesCourseProgramsOrSearch_whateverTheCause) {
    const QSet<QString> files = {u("/srv/curs/progs/ex1.EXE")};
    // Where the student acted: a remote page, a remote frame of a course page, a local file
    // outside the course, a frame of no address.
    const QString strangers[] = {u("http://127.0.0.1:8765/page.htm"), u("https://example.org/x.htm"),
                                 u("file:///etc/x.htm"), u("about:blank"), u("about:srcdoc")};
    const QString links[] = {u("file:///srv/curs/info/ex1.EXE"),       u("file:///srv/curs/info/missing.EXE"),
                             u("file:///srv/curs/info/xsearch?w=int"), u("http://127.0.0.1:8765/ex1.EXE"),
                             u("http://127.0.0.1:8765/xsearch?w=int"), u("file:///srv/curs/info/xedit?f=progs/ex1.c")};
    for (const QString& initiator : strangers) {
        for (const QString& target : links) {
            for (const bool online : {false, true}) {
                const Outcome o = decide(Base, {target, Home, NavigationCause::Student, initiator}, files, online);
                EXPECT_TRUE(o.cancelled) << target.toStdString() << " from " << initiator.toStdString();
                EXPECT_EQ(o.log(), QStringList()) << target.toStdString() << " from " << initiator.toStdString();
            }
        }
        // Any other link acts for a stranger's page as for a course page.
        for (const QString& target : {u("file:///srv/curs/info/txBooks.htm"), u("http://example.org/")}) {
            for (const bool online : {false, true}) {
                const Outcome stranger =
                    decide(Base, {target, Home, NavigationCause::Student, initiator}, files, online);
                const Outcome course = decide(Base, {target, Home, NavigationCause::Student, Home}, files, online);
                EXPECT_EQ(stranger.log(), course.log()) << target.toStdString();
                EXPECT_EQ(stranger.cancelled, course.cancelled) << target.toStdString();
            }
        }
    }
    // The student in a course page, and in a frame of the course inside it, keeps what the link does.
    for (const QString& initiator : {Home, u("file:///srv/curs/info/frame.htm")}) {
        const Outcome o =
            decide(Base, {u("file:///srv/curs/info/ex1.EXE"), Home, NavigationCause::Student, initiator}, files);
        EXPECT_EQ(o.effects.size(), 3) << o.effects.join(u(" | ")).toStdString();
    }
}

// "Editeaza si ruleaza": xedit?f= and a source's path below the course folder opens it in the
// viewer; a file that is missing, led out of the course or not a C/C++ source gets a box that says
// why. Either way the navigation goes nowhere, and the rules before and after it are as they were.
TEST(LinkRules, editLink_opensACourseSourceByItsRealPath_orSaysWhyNot) {
    const QSet<QString> files = {u("/srv/curs/progs/ex1.c"), u("/srv/curs/progs/ex2.cpp"), u("/srv/curs/info/pw.htm"),
                                 u("/srv/curs/info/notite.txt"), u("/srv/curs/progs/a b.C")};
    const struct {
        const char* target;
        QStringList log;
    } cases[] = {
        {"file:///srv/curs/info/lectii/xedit?f=progs/ex1.c",
         {u("exists? /srv/curs/progs/ex1.c"), u("edit /srv/curs/progs/ex1.c")}},
        {"file:///srv/curs/info/xedit?f=/progs/ex2.cpp",
         {u("exists? /srv/curs/progs/ex2.cpp"), u("edit /srv/curs/progs/ex2.cpp")}},
        {"file:///srv/curs/info/xedit?f=progs/a%20b.C",
         {u("exists? /srv/curs/progs/a b.C"), u("edit /srv/curs/progs/a b.C")}},
        {"file:///srv/curs/info/xedit?f=progs/ex9.c",
         {u("exists? /srv/curs/progs/ex9.c"),
          u("message EROARE: Sursa /srv/curs/progs/ex9.c nu poate fi deschisa: fisierul nu exista.")}},
        {"file:///srv/curs/info/xedit?f=",
         {u("message EROARE: Sursa /srv/curs/ nu poate fi deschisa: fisierul nu exista.")}},
        {"file:///srv/curs/info/xedit?f=info/notite.txt",
         {u("exists? /srv/curs/info/notite.txt"),
          u("message EROARE: Sursa /srv/curs/info/notite.txt nu poate fi deschisa: nu este o sursa C sau C++ (.c, "
            ".cpp, .cc, .cxx, .C).")}},
        {"file:///srv/curs/info/xedit?f=info/pw.htm",
         {u("exists? /srv/curs/info/pw.htm"),
          u("message EROARE: Sursa /srv/curs/info/pw.htm nu poate fi deschisa: fisierul nu este in folderul "
            "cursului.")}},
    };
    for (const auto& row : cases) {
        const Outcome o = decide(Base, {u(row.target), Home, NavigationCause::Student, {}}, files);
        EXPECT_TRUE(o.cancelled) << row.target;
        EXPECT_EQ(o.log(), row.log) << row.target;
    }
    // The real path is what counts: a name in the course that leads out of it opens nothing.
    const Outcome led =
        decide(Base, {u("file:///srv/curs/info/xedit?f=info/pw.htm"), Home, NavigationCause::Student, {}}, files);
    EXPECT_TRUE(led.realPaths.contains(u("/srv/curs/info/pw.htm in /srv/curs")));
}

TEST(LinkRules, internetLinkOffline_boxOnlyWhenTheStudentOrTheProgramAsked_pageOwnStoppedSilently) {
    const QString web = u("http://example.org/lectie.htm");
    const struct {
        NavigationCause cause;
        QString initiator;
        bool box;
    } cases[] = {
        {NavigationCause::Student, Home, true},
        {NavigationCause::Student, u("http://127.0.0.1:8765/page.htm"), true},
        {NavigationCause::Program, QString(), true},
        {NavigationCause::Page, QString(), false},
    };
    for (const auto& c : cases) {
        const Outcome offline = decide(Base, {web, Home, c.cause, c.initiator}, {}, false);
        EXPECT_TRUE(offline.cancelled) << int(c.cause);
        EXPECT_EQ(offline.effects, c.box ? QStringList{u("message ") + noInternetText()} : QStringList())
            << int(c.cause);
        const Outcome online = decide(Base, {web, Home, c.cause, c.initiator}, {}, true);
        EXPECT_FALSE(online.cancelled) << int(c.cause);
        EXPECT_EQ(online.effects, QStringList()) << int(c.cause);
    }
}

TEST(LinkRules, searchLinkWordWithEscapedBytes_searchedAsThoseBytes) {
    const Outcome o =
        decide(Base, {u("file:///srv/curs/info/xsearch?w=Q%FFQ"), Home, NavigationCause::Student, {}}, {}, true);
    EXPECT_EQ(o.words, QList<QByteArray>{QByteArray("Q\xffQ")});
    const QString longWord(40000, QLatin1Char('w'));
    const Outcome l =
        decide(Base, {u("file:///srv/curs/info/xsearch?w=") + longWord, Home, NavigationCause::Student, {}}, {}, true);
    EXPECT_EQ(l.words, QList<QByteArray>{longWord.toUtf8()});
}

TEST(GetParamValue, valueAfterFirstEquals_escapesDecodedToBytes_plusKept) {
    const struct {
        QString text;
        QByteArray value;
    } cases[] = {
        {u("xsearch=printf"), QByteArray("printf")},
        {u("xsearch"), QByteArray("xsearch")},
        {u("xsearch="), QByteArray("")},
        {u(""), QByteArray("")},
        {u("="), QByteArray("")},
        {u("a=b=c"), QByteArray("b=c")},
        {u("x=C++"), QByteArray("C++")},
        {u("x=C%2B%2B"), QByteArray("C++")},
        {u("x=ana%20maria"), QByteArray("ana maria")},
        {u("x=ana+maria"), QByteArray("ana+maria")},
        {u("x=%C8%99ir%20%C3%AEn"), QByteArray("\xc8\x99ir \xc3\xaen")},
        {u("x=\xc8\x99ir"), QByteArray("\xc8\x99ir")},
        {u("x=100%25"), QByteArray("100%")},
        {u("x=a%3Db"), QByteArray("a=b")},
        {u("x=50%"), QByteArray("50%")},
        {u("x=%zz"), QByteArray("%zz")},
        {u("x=%2"), QByteArray("%2")},
        {u("x=%%41"), QByteArray("%A")},
        {u("x=%e2%82%ac"), QByteArray("\xe2\x82\xac")},
        // Escapes give bytes, whatever they are.
        {u("xsearch?w=Q%FFQ"), QByteArray("Q\xffQ")},
        {u("x=%C8"), QByteArray("\xc8")},
        {u("x=%00"), QByteArray("\0", 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetParamValue(c.text), c.value) << c.text.toStdString();
        EXPECT_LE(GetParamValue(c.text).size(), c.text.toUtf8().size()) << c.text.toStdString();
    }
}
