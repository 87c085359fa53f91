// The link rules in the real window: course pages in a temporary folder, links followed in the
// real browser, boxes closed by the test, a real program started through a stand-in terminal.
#include "core/folders.h"
#include "gui/guitest.h"
#include "gui/webserver.h"
#include "window/tfmain.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemWatcher>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace velnor;
using namespace velnor::guitest;

namespace {

const QString InternetMessage = QStringLiteral("EROARE: Conexiunea Internet nu este accesibila!");

// Stands in for a terminal window: notes how it was called, runs the command given after "-e"
// (its own options before it) with no window and no keyboard (so the closing "press Enter" returns
// at once), notes its end.
const char* const FakeTerminal = R"(#!/bin/sh
here=$(dirname "$0")
printf '%s\n' "$@" > "$here/terminal-args.txt"
while [ $# -gt 0 ] && [ "$1" != "-e" ]; do shift; done
[ "$1" = "-e" ] || exit 1
shift
"$@" </dev/null >/dev/null 2>&1
touch "$here/terminal-done"
)";

// What the browser would hand to the desktop.
class DesktopHandler final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopHandler)

public:
    DesktopHandler() = default;
    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// Counts the events of some types that an object receives.
class EventCounter final : public QObject {
    Q_DISABLE_COPY_MOVE(EventCounter)

public:
    EventCounter(QObject* watched, QList<QEvent::Type> types) : m_types(std::move(types)) {
        watched->installEventFilter(this);
    }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (m_types.contains(event->type())) {
            ++m_count;
        }
        return false;
    }

private:
    QList<QEvent::Type> m_types;
    int m_count = 0;
};

// A course with a link of each kind on its home page and on its archive's start page, an
// example program's source that holds the searched word, and the stand-in program.
std::unique_ptr<CourseFolder> makeCourse(const QString& subPath, const QString& webUrl) {
    auto course = std::make_unique<CourseFolder>(subPath);
    course->writeStartPages();
    const QString links = QStringLiteral("<a id=\"page\" href=\"txBooks.htm\">carti</a> "
                                         "<a id=\"doc\" href=\"notite.VLR\">notite</a> "
                                         "<a id=\"mail\" href=\"mailto:ana@example.org\">posta</a> "
                                         "<a id=\"program\" href=\"probe.EXE\">program</a> "
                                         "<a id=\"missing\" href=\"absent.EXE\">lipsa</a> "
                                         "<a id=\"search\" href=\"xsearch?w=cuvant\">cautare</a> "
                                         "<a id=\"web\" href=\"%1\">web</a>")
                              .arg(webUrl);
    course->writePage(QStringLiteral("info/txHome.htm"), QStringLiteral("txHome.htm"), links);
    course->writePage(QStringLiteral("qz417/txArchQZ417.htm"), QStringLiteral("txArchQZ417.htm"), links);
    course->write(QStringLiteral("info/notite.VLR"), "Notite de curs.\n");
    course->write(QStringLiteral("progs/exemplu.c"), "/* un cuvant */\nint main(void) { return 0; }\n");
    const QString probe = course->path() + QStringLiteral("/progs/probe.EXE");
    if (!QFile::copy(QStringLiteral(VELNOR_PROBE_PROGRAM), probe) ||
        !QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        ADD_FAILURE() << "cannot place the example program";
    }
    return course;
}

QWebEnginePage* page() {
    return form().webBrowser->page();
}

// Runs a script in the page shown and waits for its result.
QVariant evaluate(const QString& script) {
    return guitest::evaluate(page(), script);
}

// Marks the page shown, so that the test can tell it from the same page loaded again.
void markPage() {
    evaluate(QStringLiteral("window.velnorMark = 1; 1"));
}

bool markedPageShown() {
    return evaluate(QStringLiteral("typeof window.velnorMark")).toString() == QStringLiteral("number");
}

// Follows a link of the page shown as a script of the page does (element.click()); the rules take
// it for the page's own doing, not the student's.
void follow(const char* id) {
    page()->runJavaScript(QStringLiteral("document.getElementById('%1').click();").arg(QLatin1String(id)));
}

// Clicks a link of the page shown with the mouse, as the student does.
void clickLink(const char* id) {
    clickElement(form().webBrowser, QLatin1String(id));
}

// Waits until a load that the page finished since `loads` was made succeeded.
bool waitForGoodLoad(const LoadWatcher& loads) {
    return waitUntil([&] { return loads.results().contains(true); }, 30000);
}

// One window on one course, shared by the cases that leave the window as they found it.
class LinksTest : public WindowSuite<LinksTest, CourseFolder> {
public:
    // The course's pages link to the web server: it is made before the course and goes after it.
    static std::unique_ptr<CourseFolder> makeSuiteCourse() {
        s_web = std::make_unique<WebServer>();
        return makeCourse(QStringLiteral("curs"), s_web->url());
    }

    static void TearDownTestSuite() {
        WindowSuite::TearDownTestSuite();
        s_web.reset();
    }

protected:
    // Each case starts on the home page, with the tutorial's programs folder, the real probe and
    // no overlay; the home page is loaded again only when a case left it (each load takes time).
    void SetUp() override {
        fMain->setInternetProbe(internetReachable);
        if (fMain->course().ProgramsFolder != QStringLiteral("/progs/")) {
            LoadWatcher tutorial(page());
            fMain->pContentsClick();
            ASSERT_TRUE(tutorial.wait());
        }
        if (fMain->LocationURL() == urlOf(QStringLiteral("info/txHome.htm"))) {
            form().pXSearch->setVisible(false);
            return;
        }
        LoadWatcher loads(page());
        fMain->pHomeClick();
        ASSERT_TRUE(loads.wait());
        ASSERT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/txHome.htm")));
    }

    void TearDown() override { fMain->setInternetProbe(internetReachable); }

    static QString urlOf(const QString& relative) {
        return fileUrl(s_course->path() + QLatin1Char('/') + relative).toString(QUrl::FullyEncoded);
    }

    inline static std::unique_ptr<WebServer> s_web;
};

// A window of its own, for the cases that change it for good or start it on another course.
class LinksOwnWindowTest : public testing::Test {
protected:
    void SetUp() override { m_path = qgetenv("PATH"); }

    void TearDown() override {
        closeWindow();
        m_here.reset();
        qputenv("PATH", m_path);
    }

    TfMain* open(const QString& subPath) {
        m_course = makeCourse(subPath, m_web.url());
        m_here = std::make_unique<CurrentDir>(m_course->path());
        return openWindowAndWait();
    }

    QString urlOf(const QString& relative) const {
        return fileUrl(m_course->path() + QLatin1Char('/') + relative).toString(QUrl::FullyEncoded);
    }

    // Puts the stand-in terminal first on PATH, where the program launcher looks for one: as
    // x-terminal-emulator itself, or as a link to it named as the terminal it stands for.
    void useFakeTerminal(const char* standsFor = "x-terminal-emulator") {
        QFile out(toolFile(standsFor));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(FakeTerminal);
        out.close();
        ASSERT_TRUE(out.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (QLatin1String(standsFor) != QLatin1String("x-terminal-emulator")) {
            ASSERT_TRUE(QFile::link(toolFile(standsFor), toolFile("x-terminal-emulator")));
        }
        // Only the stand-in and what it runs: a terminal a screen reader can read, installed on
        // this machine, would otherwise be chosen before an xterm.
        const QString bin = toolFile("bin");
        ASSERT_TRUE(QDir().mkpath(bin));
        for (const char* tool : {"dirname", "touch"}) {
            const QString real = QStandardPaths::findExecutable(QLatin1String(tool));
            ASSERT_FALSE(real.isEmpty()) << tool;
            QFile::link(real, bin + QLatin1Char('/') + QLatin1String(tool));
        }
        qputenv("PATH", QFile::encodeName(m_tools.path()) + ':' + QFile::encodeName(bin));
    }

    QString toolFile(const char* name) const { return m_tools.filePath(QLatin1String(name)); }

    WebServer m_web;
    QTemporaryDir m_tools;
    std::unique_ptr<CourseFolder> m_course;
    std::unique_ptr<CurrentDir> m_here;
    QByteArray m_path;
};

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString missingMessage(const QString& programPath) {
    return QStringLiteral("EROARE: ") + programPath + QStringLiteral(" nu exista!");
}

// The link rules' boxes: modal, captioned "Velnor", no icon, one OK button.
void expectPlainBox(const BoxSeen& box, const QString& text) {
    EXPECT_EQ(box.caption, QStringLiteral("Velnor"));
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.standardButtons, QMessageBox::Ok);
    EXPECT_EQ(box.buttons.size(), 1);
    EXPECT_TRUE(box.modal);
}

} // namespace

TEST_F(LinksTest, pageLink_proceeds_newPageLoads) {
    BoxCloser boxes;
    LoadWatcher loads(page());
    follow("page");
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/txBooks.htm")));
    EXPECT_EQ(form().webBrowser->title(), QStringLiteral("txBooks.htm"));
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(LinksTest, documentLink_proceeds_documentShown) {
    BoxCloser boxes;
    LoadWatcher loads(page());
    follow("doc");
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/notite.VLR")));
    EXPECT_EQ(evaluate(QStringLiteral("document.body.innerText")).toString().trimmed(),
              QStringLiteral("Notite de curs."));
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(LinksTest, mailLink_stoppedWithoutMessage_nothingHandedToTheDesktop) {
    DesktopHandler desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &desktop, "open");
    for (const bool byMouse : {false, true}) {
        markPage();
        BoxCloser boxes;
        LoadWatcher loads(page());
        DecisionWatcher decided;
        if (byMouse) {
            clickLink("mail");
        } else {
            follow("mail");
        }
        ASSERT_TRUE(decided.wait()) << byMouse;
        EXPECT_EQ(decided.cancelled(), QList<bool>{true}) << byMouse;
        EXPECT_TRUE(boxes.seen().isEmpty()) << byMouse;
        EXPECT_FALSE(loads.results().contains(true)) << byMouse;
        EXPECT_TRUE(markedPageShown()) << byMouse;
        EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/txHome.htm"))) << byMouse;
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    EXPECT_EQ(desktop.opened, QList<QUrl>{});
}

TEST_F(LinksTest, scriptAndBlankLinks_stoppedWithoutMessage_scriptNotRun_pageLinkBesideThemProceeds) {
    s_course->writePage(QStringLiteral("info/legaturi.htm"), QStringLiteral("legaturi"),
                        QStringLiteral("<a id=\"js\" href=\"javascript:document.title='ran'\">script</a> "
                                       "<a id=\"blank\" href=\"about:blank\">gol</a> "
                                       "<a id=\"page\" href=\"txBooks.htm\">carti</a>"));
    const QString links = urlOf(QStringLiteral("info/legaturi.htm"));
    LoadWatcher opened(page());
    fMain->NavigateTo(links);
    ASSERT_TRUE(opened.wait());
    ASSERT_EQ(fMain->LocationURL(), links);
    markPage();
    // A note of every click that reaches the page: whether it was cancelled.
    evaluate(QStringLiteral("window.clicks = []; addEventListener('click', e => clicks.push(e.defaultPrevented)); 1"));
    BoxCloser boxes;
    LoadWatcher loads(page());
    DecisionWatcher decided;
    qsizetype noted = 0;
    for (const char* id : {"js", "blank"}) {
        for (const bool byMouse : {false, true}) {
            if (byMouse) {
                clickLink(id);
            } else {
                follow(id);
            }
            ++noted;
            QVariantList clicks;
            ASSERT_TRUE(waitUntil(
                [&] {
                    clicks = evaluate(QStringLiteral("clicks")).toList();
                    return clicks.size() >= noted;
                },
                5000))
                << id << " " << byMouse;
            EXPECT_TRUE(clicks.constLast().toBool()) << id << " " << byMouse << ": not cancelled";
        }
    }
    EXPECT_TRUE(markedPageShown());
    EXPECT_EQ(form().webBrowser->title(), QStringLiteral("legaturi"));
    EXPECT_EQ(fMain->LocationURL(), links);

    // The link beside them is the first navigation of all, and its load the first load.
    clickLink("page");
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(decided.urls(), QStringList{urlOf(QStringLiteral("info/txBooks.htm"))});
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/txBooks.htm")));
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(LinksTest, missingProgramLink_exactMessage_pageLoadedAgain_stillOnTop) {
    const struct {
        const char* section;
        void (TfMain::*open)();
        QString programsFolder;
        QString page;
    } sections[] = {
        {"home", &TfMain::pHomeClick, QStringLiteral("/progs/"), QStringLiteral("info/txHome.htm")},
        {"archive", &TfMain::pArhivaClick, QStringLiteral("/qz417/"), QStringLiteral("qz417/txArchQZ417.htm")},
    };
    for (const auto& s : sections) {
        LoadWatcher opened(page());
        (fMain->*s.open)();
        ASSERT_TRUE(opened.wait()) << s.section;
        markPage();
        BoxCloser boxes;
        LoadWatcher loads(page());
        clickLink("missing");
        ASSERT_TRUE(boxes.wait()) << s.section;
        expectPlainBox(boxes.seen().first(),
                       missingMessage(s_course->path() + s.programsFolder + QStringLiteral("absent.EXE")));
        ASSERT_TRUE(waitForGoodLoad(loads)) << s.section;
        EXPECT_FALSE(markedPageShown()) << s.section << ": the page was not loaded again";
        EXPECT_EQ(fMain->LocationURL(), urlOf(s.page)) << s.section;
        // The page's second request met the rules before it loaded: no second box.
        EXPECT_EQ(boxes.seen().size(), 1) << s.section;
        EXPECT_EQ(fMain->formStyle(), TfMain::FormStyle::StayOnTop) << s.section;
    }
}

TEST_F(LinksTest, searchLink_searchRuns_panelShown_navigationStopped) {
    markPage();
    BoxCloser boxes;
    LoadWatcher loads(page());
    clickLink("search");
    ASSERT_TRUE(waitUntil([] { return form().pXSearch->isVisible(); }, 10000));
    EXPECT_EQ(form().eSearchedWorld->text(), QStringLiteral("cuvant"));
    ASSERT_TRUE(waitForSearchEnd());
    QStringList hits;
    for (int i = 0; i < form().ListBox->count(); ++i) {
        hits.append(form().ListBox->item(i)->text());
    }
    EXPECT_GT(form().ListBox->count(), 0);
    EXPECT_FALSE(hits.filter(QStringLiteral("exemplu.c")).isEmpty()) << hits.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{false});
    EXPECT_TRUE(markedPageShown());
    EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/txHome.htm")));
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(LinksTest, internetLinkWithoutConnection_messageShown_navigationStopped) {
    int probes = 0;
    fMain->setInternetProbe([&probes] {
        ++probes;
        return false;
    });
    markPage();
    BoxCloser boxes;
    LoadWatcher loads(page());
    // The student's click: a page's own Internet navigation is stopped without the box.
    clickLink("web");
    ASSERT_TRUE(boxes.wait());
    expectPlainBox(boxes.seen().first(), InternetMessage);
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{false});
    EXPECT_TRUE(markedPageShown());
    EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/txHome.htm")));
    EXPECT_EQ(probes, 1);
}

// Every effect the rules decide goes through the window's one carrier: one that records and
// passes nothing on sees each link's effects in the rules' order, and the window does none of them.
TEST_F(LinksTest, studentsLinks_effectsGoThroughTheOneCarrier_inTheRulesOrder) {
    class Recorder final : public EffectCarrier {
    public:
        bool carryOut(const LinkEffect& effect) override {
            carried.append(effect);
            return true;
        }
        QVector<LinkEffect> carried;
    };
    fMain->setInternetProbe([] { return false; });
    using Kind = LinkEffect::Kind;
    // Each link is stopped.
    const struct {
        const char* link;
        QVector<Kind> kinds;
    } cases[] = {
        {"missing", {Kind::MissingProgramBox, Kind::RequestCurrentPage}},
        {"search", {Kind::Search, Kind::ShowSearchPanel}},
        {"web", {Kind::InternetBox}},
    };
    EffectCarrier* const own = fMain->effectCarrier();
    const QString word = form().eSearchedWorld->text();
    for (const auto& c : cases) {
        Recorder recorder;
        fMain->setEffectCarrier(&recorder);
        markPage();
        BoxCloser boxes;
        LoadWatcher loads(page());
        DecisionWatcher decided;
        clickLink(c.link);
        ASSERT_TRUE(decided.wait()) << c.link;
        // A stopped navigation ends its load unfinished; the page shown stays, not loaded again.
        ASSERT_TRUE(loads.wait()) << c.link;
        fMain->setEffectCarrier(nullptr);
        EXPECT_EQ(loads.results(), QList<bool>{false}) << c.link;
        EXPECT_TRUE(markedPageShown()) << c.link;
        QVector<Kind> kinds;
        for (const LinkEffect& effect : recorder.carried) {
            kinds.append(effect.kind);
        }
        EXPECT_EQ(kinds, c.kinds) << c.link;
        EXPECT_EQ(decided.cancelled(), QList<bool>{true}) << c.link;
        EXPECT_TRUE(boxes.seen().isEmpty()) << c.link;
        EXPECT_FALSE(form().pXSearch->isVisible()) << c.link;
        EXPECT_EQ(form().eSearchedWorld->text(), word) << c.link;
    }
    EXPECT_EQ(fMain->effectCarrier(), own);
}

TEST_F(LinksTest, internetLinkWithConnection_proceeds_webPageShown) {
    int probes = 0;
    fMain->setInternetProbe([&probes] {
        ++probes;
        return true;
    });
    BoxCloser boxes;
    LoadWatcher loads(page());
    // By the mouse: Qt WebEngine lets a local page lead to a remote one only on a user's gesture.
    clickLink("web");
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(form().webBrowser->title(), QStringLiteral("WEB"));
    EXPECT_EQ(fMain->LocationURL(), s_web->url());
    EXPECT_EQ(probes, 1);
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(LinksOwnWindowTest, programLink_startsInItsFolder_pageLoadedAgain_leavesStayOnTopInPlace) {
    useFakeTerminal();
    TfMain* window = open(QStringLiteral("curs"));
    ASSERT_EQ(window->formStyle(), TfMain::FormStyle::StayOnTop);
    const QRect geometry = window->geometry();
    const WId id = window->winId();
    const EventCounter hides(window, {QEvent::Hide});
    markPage();
    BoxCloser boxes;
    LoadWatcher loads(page());
    clickLink("program");

    const QString progs = m_course->path() + QStringLiteral("/progs");
    ASSERT_TRUE(waitForFile(toolFile("terminal-done")));
    EXPECT_EQ(readText(progs + QStringLiteral("/ran.txt")), QDir(progs).canonicalPath() + QLatin1Char('\n'));
    const QStringList args = readText(toolFile("terminal-args.txt")).split(QLatin1Char('\n'));
    EXPECT_EQ(args.mid(0, 3), (QStringList{QStringLiteral("-T"), QStringLiteral("probe.EXE"), QStringLiteral("-e")}));
    EXPECT_TRUE(args.contains(progs + QStringLiteral("/probe.EXE"))) << args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(args.contains(progs + QStringLiteral("/"))) << args.join(QLatin1Char(' ')).toStdString();

    ASSERT_TRUE(waitForGoodLoad(loads));
    EXPECT_FALSE(markedPageShown()) << "the page was not loaded again";
    EXPECT_EQ(window->LocationURL(), urlOf(QStringLiteral("info/txHome.htm")));
    EXPECT_TRUE(boxes.seen().isEmpty());

    EXPECT_EQ(window->formStyle(), TfMain::FormStyle::Normal);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), geometry);
    EXPECT_EQ(window->winId(), id);
    EXPECT_EQ(hides.count(), 0) << "the window was hidden on the way";
}

TEST_F(LinksOwnWindowTest, courseFolderNamedLikeALink_pagesLoadWithoutAWord_linksActAsAnywhere) {
    useFakeTerminal();
    // Each folder's name holds a text the rules look for.
    for (const QString& subPath : {QStringLiteral("EXEMPLE curs"), QStringLiteral("http/curs"),
                                   QStringLiteral("curs.htm.d/x"), QStringLiteral("xsearch/curs")}) {
        BoxCloser boxes;
        TfMain* window = open(subPath);
        EXPECT_EQ(window->LocationURL(), urlOf(QStringLiteral("info/txHome.htm"))) << subPath.toStdString();
        EXPECT_EQ(form(window).webBrowser->title(), QStringLiteral("txHome.htm")) << subPath.toStdString();

        LoadWatcher loads(page());
        follow("page");
        ASSERT_TRUE(loads.wait()) << subPath.toStdString();
        EXPECT_EQ(loads.results(), QList<bool>{true}) << subPath.toStdString();
        EXPECT_EQ(form(window).webBrowser->title(), QStringLiteral("txBooks.htm")) << subPath.toStdString();
        // The link met the rules before its page loaded.
        EXPECT_TRUE(boxes.seen().isEmpty())
            << subPath.toStdString() << ": " << boxes.seen().value(0).text.toStdString();

        // The search link still searches its own word, the program link still starts its program.
        LoadWatcher home(page());
        window->pHomeClick();
        ASSERT_TRUE(home.wait()) << subPath.toStdString();
        clickLink("search");
        ASSERT_TRUE(waitUntil([&] { return form(window).pXSearch->isVisible(); }, 10000)) << subPath.toStdString();
        EXPECT_EQ(form(window).eSearchedWorld->text(), QStringLiteral("cuvant")) << subPath.toStdString();
        form(window).pXSearch->setVisible(false);
        clickLink("program");
        ASSERT_TRUE(waitForFile(toolFile("terminal-done"))) << subPath.toStdString();
        EXPECT_TRUE(boxes.seen().isEmpty()) << subPath.toStdString();
        QFile::remove(toolFile("terminal-done"));
        closeWindow();
        m_here.reset();
    }
}

// Opens a page of the course by the program's own load and waits for it.
void openPage(const QString& url) {
    ASSERT_TRUE(loadPage(url)) << url.toStdString();
}

// Waits until a script of the page shown makes a global true.
bool waitForPage(const QString& condition) {
    return waitUntil([&] { return evaluate(condition).toBool(); }, 10000);
}

TEST_F(LinksOwnWindowTest, pageByItself_startsNoProgram_showsNoBox_runsNoSearch) {
    useFakeTerminal();
    TfMain* window = open(QStringLiteral("curs"));
    // Each page counts its tries in window.tries, so that the test knows they were made; a page that
    // tries again and again stops after 25.
    const struct {
        const char* name;
        const char* body;
    } traps[] = {
        {"frameMissingProgram", "<iframe src=\"absent.EXE\"></iframe><script>tries = 1</script>"},
        {"frameProgram", "<iframe src=\"probe.EXE\"></iframe><script>tries = 1</script>"},
        {"frameSearch", "<iframe src=\"xsearch?w=cuvant\"></iframe><script>tries = 1</script>"},
        {"timerProgram", "<script>setTimeout(() => { tries = 1; location.href = 'probe.EXE'; }, 50)</script>"},
        {"intervalMissingProgram", "<script>var t = setInterval(() => { tries = (window.tries || 0) + 1; "
                                   "if (tries == 25) clearInterval(t); location.href = 'absent.EXE'; }, 20)</script>"},
        {"intervalSearch", "<script>var t = setInterval(() => { tries = (window.tries || 0) + 1; "
                           "if (tries == 25) clearInterval(t); location.href = 'xsearch?w=cuvant'; }, 20)</script>"},
        {"scriptClicksProgramLink", "<a id=\"p\" href=\"probe.EXE\">p</a>"
                                    "<script>setTimeout(() => { tries = 1; document.getElementById('p').click(); }, 50)"
                                    "</script>"},
        {"scriptSendsSearchForm", "<form id=\"f\" action=\"xsearch.htm\"><input name=\"w\" value=\"cuvant\"></form>"
                                  "<script>setTimeout(() => { tries = 1; document.getElementById('f').submit(); }, 50)"
                                  "</script>"},
        {"scriptRequestsSearchForm",
         "<form id=\"f\" action=\"xsearch.htm\" onsubmit=\"location.href = 'xsearch.htm?w=cuvant'; return false;\">"
         "<input name=\"w\"></form>"
         "<script>setTimeout(() => { tries = 1; document.getElementById('f').requestSubmit(); }, 50)</script>"},
        {"refreshToProgram", "<meta http-equiv=\"refresh\" content=\"0; url=probe.EXE\"><script>tries = 1</script>"},
    };
    for (const auto& trap : traps) {
        const QString name = QStringLiteral("info/%1.htm").arg(QLatin1String(trap.name));
        m_course->writePage(name, QStringLiteral("trap"), QString::fromUtf8(trap.body));
        BoxCloser boxes;
        DecisionWatcher decided;
        // The trap's own navigations keep coming: its page is open once a load has ended and its
        // scripts answer from it. (A navigation the rules stop while the page still loads ends that
        // load as failed, though the page stays shown.)
        LoadWatcher loaded(form(window).webBrowser->page());
        window->NavigateTo(urlOf(name));
        ASSERT_TRUE(waitUntil(
            [&] {
                return !loaded.results().isEmpty() &&
                       evaluate(QStringLiteral("location.href")).toString() == urlOf(name);
            },
            30000))
            << trap.name;
        // Behind the search panel, with a word being typed.
        form(window).pXSearch->setVisible(true);
        form(window).eSearchedWorld->setText(QStringLiteral("scris"));
        ASSERT_TRUE(waitForPage(QStringLiteral("window.tries == 1 || window.tries >= 25"))) << trap.name;
        // After the page's own load, the try has met the rules: what it would do (a box, a terminal,
        // a search) is done inside that.
        ASSERT_TRUE(decided.wait(2)) << trap.name;
        EXPECT_EQ(decided.urls().value(0), urlOf(name)) << trap.name;
        EXPECT_TRUE(boxes.seen().isEmpty()) << trap.name << ": " << boxes.seen().value(0).text.toStdString();
        EXPECT_FALSE(QFile::exists(toolFile("terminal-args.txt"))) << trap.name;
        EXPECT_EQ(form(window).eSearchedWorld->text(), QStringLiteral("scris")) << trap.name;
        EXPECT_EQ(form(window).ListBox->count(), 0) << trap.name;
        EXPECT_EQ(window->formStyle(), TfMain::FormStyle::StayOnTop) << trap.name;
        EXPECT_EQ(window->LocationURL(), urlOf(name)) << trap.name;
        form(window).pXSearch->setVisible(false);
    }
}

TEST_F(LinksOwnWindowTest, remotePageByItself_startsNoCourseProgram) {
    useFakeTerminal();
    WebServer remote(
        "<!DOCTYPE html><html><head><title>REMOTE</title></head><body><script>"
        "setTimeout(() => { window.tries = 1; location.href = '/quick.EXE'; }, 50)</script></body></html>");
    TfMain* window = open(QStringLiteral("curs"));
    ASSERT_TRUE(QFile::copy(m_course->path() + QStringLiteral("/progs/probe.EXE"),
                            m_course->path() + QStringLiteral("/progs/quick.EXE")));
    window->setInternetProbe([] { return true; });
    BoxCloser boxes;
    DecisionWatcher decided;
    openPage(remote.url("page.htm"));
    ASSERT_EQ(form(window).webBrowser->title(), QStringLiteral("REMOTE"));
    ASSERT_TRUE(waitForPage(QStringLiteral("window.tries >= 1")));
    ASSERT_TRUE(decided.wait(2));
    EXPECT_EQ(decided.urls().value(1), remote.url("quick.EXE"));
    EXPECT_TRUE(boxes.seen().isEmpty());
    EXPECT_FALSE(QFile::exists(toolFile("terminal-args.txt")));
    EXPECT_EQ(window->LocationURL(), remote.url("page.htm"));
}

TEST_F(LinksOwnWindowTest, studentsLinksAndForms_actAsBefore) {
    TfMain* window = open(QStringLiteral("curs"));
    m_course->writePage(
        QStringLiteral("info/forms.htm"), QStringLiteral("forms"),
        QStringLiteral(
            "<a id=\"missing\" href=\"absent.EXE\">lipsa</a>"
            "<form id=\"course\" action=\"xsearch.htm\" method=\"get\" "
            "onsubmit=\"location.href = 'xsearch.htm?w=' + encodeURIComponent(this.w.value); return false;\">"
            "<input id=\"word\" name=\"w\"><input id=\"send\" type=\"submit\" value=\"Cauta\"></form>"
            "<form action=\"xsearch.htm\" method=\"get\"><input name=\"w\" value=\"exemplu\">"
            "<input id=\"plain\" type=\"submit\" value=\"Cauta\"></form>"));
    const QString forms = urlOf(QStringLiteral("info/forms.htm"));
    QWidget* view = form(window).webBrowser->focusProxy();
    // Keys come through the window to the page, as after the student's click in it: the window
    // active, the page with the focus (again after a box).
    const auto focusPage = [view] {
        ASSERT_TRUE(activateForKeys());
        view->setFocus();
        ASSERT_TRUE(view->hasFocus());
    };

    // A program link followed by key: the missing-program box, as for a click.
    openPage(forms);
    {
        BoxCloser boxes;
        LoadWatcher again(form(window).webBrowser->page());
        focusPage();
        evaluate(QStringLiteral("document.getElementById('missing').focus(); 1"));
        pressKey(Qt::Key_Return);
        ASSERT_TRUE(boxes.wait());
        EXPECT_EQ(boxes.seen().first().text, missingMessage(m_course->path() + QStringLiteral("/progs/absent.EXE")));
        // The page is requested again after the box: its load ends before the next one starts.
        ASSERT_TRUE(again.wait(1, 30000));
    }

    // The course's search form, the word typed and sent by key and by the button.
    for (const bool byButton : {false, true}) {
        openPage(forms);
        BoxCloser boxes;
        focusPage();
        evaluate(QStringLiteral("document.getElementById('word').focus(); 1"));
        typeInWindow(QStringLiteral("un cuvant"));
        if (byButton) {
            clickLink("send");
        } else {
            pressKey(Qt::Key_Return);
        }
        ASSERT_TRUE(waitUntil([&] { return form(window).pXSearch->isVisible(); }, 10000)) << byButton;
        ASSERT_TRUE(waitForSearchEnd()) << byButton;
        EXPECT_EQ(form(window).eSearchedWorld->text(), QStringLiteral("un cuvant")) << byButton;
        EXPECT_EQ(form(window).ListBox->count(), 1) << byButton;
        EXPECT_TRUE(boxes.seen().isEmpty());
        form(window).pXSearch->setVisible(false);
    }

    // A plain form sent by its button.
    openPage(forms);
    clickLink("plain");
    ASSERT_TRUE(waitUntil([&] { return form(window).pXSearch->isVisible(); }, 10000));
    EXPECT_EQ(form(window).eSearchedWorld->text(), QStringLiteral("exemplu"));
}

TEST_F(LinksTest, localFilesOutsideTheCourse_notShown_notReadByScript_courseFilesLoad) {
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    s_course->write(QStringLiteral("info/poza.png"), png);
    s_course->write(QStringLiteral("../afara/poza.png"), png);
    s_course->write(QStringLiteral("../afara/pagina.htm"), "<title>afara</title>");
    s_course->write(QStringLiteral("info/stil.css"), "body { color: rgb(1, 2, 3); }");
    const QString outsidePage = fileUrl(s_course->path() + QStringLiteral("/../afara/pagina.htm")).toString();
    const QString outsidePicture = fileUrl(s_course->path() + QStringLiteral("/../afara/poza.png")).toString();
    s_course->write(QStringLiteral("info/local.htm"),
                    QStringLiteral("<!DOCTYPE html><html><head><title>local</title>"
                                   "<link rel=\"stylesheet\" href=\"stil.css\"></head><body>"
                                   "<img id=\"inside\" src=\"poza.png\"><img id=\"outside\" src=\"%1\">"
                                   "<a id=\"passwd\" href=\"file:///etc/passwd#.htm\">passwd</a> "
                                   "<a id=\"listing\" href=\"file:///etc/?x=.htm\">etc</a> "
                                   "<a id=\"sibling\" href=\"%2\">afara</a></body></html>")
                        .arg(outsidePicture, outsidePage)
                        .toUtf8());
    const QString local = urlOf(QStringLiteral("info/local.htm"));
    openPage(local);

    // The course's own style sheet and picture load; a picture from outside does not.
    EXPECT_EQ(evaluate(QStringLiteral("getComputedStyle(document.body).color")).toString(),
              QStringLiteral("rgb(1, 2, 3)"));
    ASSERT_TRUE(waitForPage(QStringLiteral("document.getElementById('inside').complete && "
                                           "document.getElementById('outside').complete")));
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('inside').naturalWidth")).toInt(), 4);
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('outside').naturalWidth")).toInt(), 0);

    // A script reads no local file outside the course; the course's own stay readable.
    evaluate(QStringLiteral("window.reads = {};"
                            "for (const f of ['file:///etc/passwd', '%1', 'stil.css'])"
                            "  fetch(f).then(r => r.text()).then(t => reads[f] = 'read', e => reads[f] = 'blocked'); 1")
                 .arg(outsidePage));
    ASSERT_TRUE(waitForPage(QStringLiteral("Object.keys(reads).length == 3")));
    EXPECT_EQ(evaluate(QStringLiteral("reads['file:///etc/passwd']")).toString(), QStringLiteral("blocked"));
    EXPECT_EQ(evaluate(QStringLiteral("reads['%1']").arg(outsidePage)).toString(), QStringLiteral("blocked"));
    EXPECT_EQ(evaluate(QStringLiteral("reads['stil.css']")).toString(), QStringLiteral("read"));

    // Links and scripts to outside files are stopped without a word.
    BoxCloser boxes;
    for (const char* id : {"passwd", "listing", "sibling"}) {
        markPage();
        LoadWatcher loads(page());
        clickLink(id);
        ASSERT_TRUE(loads.wait()) << id;
        EXPECT_EQ(loads.results(), QList<bool>{false}) << id;
        EXPECT_TRUE(markedPageShown()) << id;
    }
    for (const char* url : {"file:///etc/passwd#.htm", "file:///etc/?x=.htm"}) {
        LoadWatcher loads(page());
        evaluate(QStringLiteral("location.href = '%1'; 1").arg(QLatin1String(url)));
        ASSERT_TRUE(loads.wait()) << url;
        EXPECT_EQ(loads.results(), QList<bool>{false}) << url;
        EXPECT_TRUE(markedPageShown()) << url;
    }
    EXPECT_EQ(fMain->LocationURL(), local);
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(LinksTest, symbolicLinksOutOfTheCourse_notShown_notReadByScript_linkStayingInsideLoads) {
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    s_course->write(QStringLiteral("../afara-legat/poza.png"), png);
    s_course->write(QStringLiteral("info/poza-reala.png"), png);
    s_course->writePage(QStringLiteral("info/real.htm"), QStringLiteral("real"));
    const struct {
        const char* link;
        QByteArray target;
    } links[] = {
        {"info/pw.htm", "/etc/passwd"},
        {"info/etclink", "/etc"},
        {"info/alias.htm", "real.htm"},
        {"info/poza-afara.png", "../../afara-legat/poza.png"},
        {"info/poza-alias.png", "poza-reala.png"},
    };
    for (const auto& l : links) {
        const QByteArray name = QFile::encodeName(s_course->path() + QLatin1Char('/') + QLatin1String(l.link));
        ::unlink(name.constData());
        ASSERT_EQ(::symlink(l.target.constData(), name.constData()), 0) << l.link;
    }
    s_course->write(QStringLiteral("info/legaturi-simbolice.htm"),
                    "<!DOCTYPE html><html><head><title>legate</title></head><body>"
                    "<img id=\"inside\" src=\"poza-alias.png\"><img id=\"outside\" src=\"poza-afara.png\">"
                    "<a id=\"pw\" href=\"pw.htm\">parole</a> <a id=\"alias\" href=\"alias.htm\">alias</a>"
                    "</body></html>");
    const QString shown = urlOf(QStringLiteral("info/legaturi-simbolice.htm"));
    openPage(shown);

    // A picture through a link that stays inside loads; one through a link out does not.
    ASSERT_TRUE(waitForPage(QStringLiteral("document.getElementById('inside').complete && "
                                           "document.getElementById('outside').complete")));
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('inside').naturalWidth")).toInt(), 4);
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('outside').naturalWidth")).toInt(), 0);

    // A script reads nothing that a link leads out to; a file a link keeps inside stays readable.
    evaluate(
        QStringLiteral("window.reads = {};"
                       "for (const f of ['etclink/hostname', 'etclink/passwd', 'pw.htm', 'alias.htm'])"
                       "  fetch(f).then(r => r.text()).then(t => reads[f] = 'read', e => reads[f] = 'blocked'); 1"));
    ASSERT_TRUE(waitForPage(QStringLiteral("Object.keys(reads).length == 4")));
    for (const char* file : {"etclink/hostname", "etclink/passwd", "pw.htm"}) {
        EXPECT_EQ(evaluate(QStringLiteral("reads['%1']").arg(QLatin1String(file))).toString(),
                  QStringLiteral("blocked"))
            << file;
    }
    EXPECT_EQ(evaluate(QStringLiteral("reads['alias.htm']")).toString(), QStringLiteral("read"));

    // Following the link out, by the student's click, by a script, or by the program's own load,
    // is stopped without a word: the page stays.
    BoxCloser boxes;
    const QString passwd = urlOf(QStringLiteral("info/pw.htm"));
    const std::function<void()> ways[] = {
        [] { clickLink("pw"); },
        [] { follow("pw"); },
        [&] { fMain->NavigateTo(passwd); },
    };
    for (const auto& go : ways) {
        markPage();
        LoadWatcher loads(page());
        go();
        ASSERT_TRUE(loads.wait());
        EXPECT_EQ(loads.results(), QList<bool>{false});
        EXPECT_TRUE(markedPageShown());
        EXPECT_EQ(fMain->LocationURL(), shown);
        EXPECT_EQ(form().webBrowser->title(), QStringLiteral("legate"));
    }
    EXPECT_TRUE(boxes.seen().isEmpty());

    // The link that stays inside shows its page.
    LoadWatcher loads(page());
    clickLink("alias");
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(fMain->LocationURL(), urlOf(QStringLiteral("info/alias.htm")));
    EXPECT_EQ(form().webBrowser->title(), QStringLiteral("real"));
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(LinksTest, searchLinkWord_escapesSearchedAsBytes_nothingCutsALongWord) {
    s_course->write(QStringLiteral("progs/ff.c"), "int Q\xffQ;\n");
    s_course->write(QStringLiteral("progs/inlocuit.c"), "int Q\xef\xbf\xbdQ;\n");
    const QByteArray longWord(40000, 'w');
    s_course->write(QStringLiteral("progs/lung.c"), "/* " + longWord + " */\n");
    s_course->write(QStringLiteral("progs/taiat.c"), "/* " + longWord.left(32767) + " */\n");
    const QString cuvinte = urlOf(QStringLiteral("info/cuvinte.htm"));
    s_course->writePage(QStringLiteral("info/cuvinte.htm"), QStringLiteral("cuvinte"),
                        QStringLiteral("<a id=\"ff\" href=\"xsearch?w=Q%FFQ\">ff</a> "
                                       "<a id=\"lung\" href=\"xsearch?w=%1\">lung</a>")
                            .arg(QString::fromLatin1(longWord)));
    const struct {
        const char* id;
        QString shown;
        QStringList hits;
    } cases[] = {
        {"ff", QString::fromLatin1("Q\xffQ"), {QStringLiteral("progs/ff.c")}},
        {"lung", QString::fromLatin1(longWord), {QStringLiteral("info/cuvinte.htm"), QStringLiteral("progs/lung.c")}},
    };
    for (const auto& c : cases) {
        openPage(cuvinte);
        clickLink(c.id);
        ASSERT_TRUE(waitUntil([] { return form().pXSearch->isVisible(); }, 10000)) << c.id;
        ASSERT_TRUE(waitForSearchEnd()) << c.id;
        EXPECT_EQ(form().eSearchedWorld->text(), c.shown) << c.id;
        QStringList hits;
        for (int i = 0; i < form().ListBox->count(); ++i) {
            hits.append(QDir(s_course->path()).relativeFilePath(form().ListBox->item(i)->text()));
        }
        hits.sort();
        EXPECT_EQ(hits, c.hits) << c.id;
        // The button searches the same bytes again while the word stays as it is shown.
        fMain->btnSearchClick();
        ASSERT_TRUE(waitForSearchEnd()) << c.id;
        EXPECT_EQ(form().ListBox->count(), c.hits.size()) << c.id;
        form().pXSearch->setVisible(false);
    }
}

TEST_F(LinksOwnWindowTest, courseFolderWithBackslash_loadsFromThere_linksAct) {
    useFakeTerminal();
    TfMain* window = open(QStringLiteral("a\\b/curs"));
    EXPECT_EQ(fMain->course().BaseFolder, m_course->path());
    EXPECT_EQ(window->LocationURL(), urlOf(QStringLiteral("info/txHome.htm")));
    EXPECT_EQ(form(window).webBrowser->title(), QStringLiteral("txHome.htm"));
    BoxCloser boxes;
    LoadWatcher again(form(window).webBrowser->page());
    clickLink("program");
    ASSERT_TRUE(waitForFile(toolFile("terminal-done")));
    EXPECT_EQ(readText(m_course->path() + QStringLiteral("/progs/ran.txt")),
              m_course->path() + QStringLiteral("/progs\n"));
    // The page is requested again after a program link: the next link is clicked on the page that
    // has come back, not while it is coming.
    ASSERT_TRUE(again.wait());
    clickLink("search");
    ASSERT_TRUE(waitUntil([&] { return form(window).pXSearch->isVisible(); }, 10000));
    ASSERT_TRUE(waitForSearchEnd());
    EXPECT_GT(form(window).ListBox->count(), 0);
    EXPECT_TRUE(form(window).ListBox->item(0)->text().startsWith(m_course->path() + QLatin1Char('/')));
    EXPECT_TRUE(boxes.seen().isEmpty());
}

TEST_F(LinksOwnWindowTest, courseFolderNotUtf8_keepsItsBytes_pagesLoad_searchWalksIt) {
    // Made under a plain name, then given a name that ends in byte FF.
    m_course = makeCourse(QStringLiteral("plain/curs"), m_web.url());
    const QByteArray plain = QFile::encodeName(m_course->path().chopped(5));
    const QByteArray folder = plain.chopped(5) + "x\xff";
    ASSERT_EQ(::rename(plain.constData(), folder.constData()), 0);
    const QByteArray course = folder + "/curs";
    const QByteArray previous = QFile::encodeName(QDir::currentPath());
    ASSERT_EQ(::chdir(course.constData()), 0);
    TfMain* window = openWindowAndWait();
    EXPECT_EQ(bytesOfPath(fMain->course().BaseFolder), course);
    EXPECT_EQ(form(window).webBrowser->title(), QStringLiteral("txHome.htm"));
    EXPECT_TRUE(window->LocationURL().contains(QStringLiteral("/x%FF/curs/info/txHome.htm")))
        << window->LocationURL().toStdString();
    BoxCloser boxes;
    clickLink("search");
    ASSERT_TRUE(waitUntil([&] { return form(window).pXSearch->isVisible(); }, 10000));
    ASSERT_TRUE(waitForSearchEnd());
    EXPECT_GT(form(window).ListBox->count(), 0);
    EXPECT_FALSE(form(window).ListBox->item(0)->text().startsWith(QStringLiteral("...Nu")));
    EXPECT_TRUE(boxes.seen().isEmpty());
    closeWindow();
    ASSERT_EQ(::chdir(previous.constData()), 0);
    ASSERT_EQ(::rename(folder.constData(), plain.constData()), 0);
}

// What became of a script's fetch of url in the page shown: "read" or "blocked", told by the page's
// title, which the test waits on.
QString fetchOutcome(const QString& url) {
    static int fetches = 0;
    const QString mark = QStringLiteral("fetch%1:").arg(++fetches);
    QString outcome;
    QEventLoop loop;
    const QMetaObject::Connection told =
        QObject::connect(page(), &QWebEnginePage::titleChanged, &loop, [&](const QString& title) {
            if (title.startsWith(mark)) {
                outcome = title.mid(mark.size());
                loop.quit();
            }
        });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    page()->runJavaScript(QStringLiteral("fetch('%1').then(r => r.text()).then(t => 'read', e => 'blocked')"
                                         ".then(o => { document.title = '%2' + o; })")
                              .arg(url, mark));
    loop.exec();
    QObject::disconnect(told);
    return outcome;
}

// The course folder renamed while the window is open and its name given to a link out of it
// (mv ren ren-vechi; ln -s afara ren): the course stays the folder that was current at start, so a
// page's script reads nothing outside through the old name; before the rename the course's own
// file is read.
TEST_F(LinksOwnWindowTest, courseFolderRenamedWhileOpen_nameGivenToALinkOut_scriptReadsNothingThroughIt) {
    open(QStringLiteral("ren"));
    m_course->write(QStringLiteral("info/stil.css"), "body {}");
    m_course->write(QStringLiteral("../afara/secret.htm"), "secret");
    m_course->write(QStringLiteral("../afara/info/stil.css"), "secret");
    const QByteArray folder = QFile::encodeName(m_course->path());
    EXPECT_EQ(fetchOutcome(urlOf(QStringLiteral("info/stil.css"))), QStringLiteral("read"));

    ASSERT_EQ(::rename(folder.constData(), (folder + "-vechi").constData()), 0);
    ASSERT_EQ(::symlink("afara", folder.constData()), 0);
    for (const char* file : {"secret.htm", "info/stil.css"}) {
        EXPECT_EQ(fetchOutcome(urlOf(QLatin1String(file))), QStringLiteral("blocked")) << file;
    }
    ::unlink(folder.constData());
    ASSERT_EQ(::rename((folder + "-vechi").constData(), folder.constData()), 0);
}

#include "links_window_test.moc"

// A program that cannot start (no execute bit) is named in a box with the reason; nothing starts
// and the window stays on top.
TEST_F(LinksOwnWindowTest, programThatCannotStart_boxSaysWhy_windowStaysOnTop) {
    useFakeTerminal();
    TfMain* window = open(QStringLiteral("curs"));
    const QString plain = m_course->path() + QStringLiteral("/progs/plain.EXE");
    m_course->write(QStringLiteral("progs/plain.EXE"), "#!/bin/sh\ntouch ran\n");
    m_course->writePage(QStringLiteral("info/plain.htm"), QStringLiteral("plain"),
                        QStringLiteral("<a id=\"plain\" href=\"plain.EXE\">program</a>"));
    openPage(urlOf(QStringLiteral("info/plain.htm")));
    BoxCloser boxes;
    DecisionWatcher decided;
    clickLink("plain");
    ASSERT_TRUE(boxes.wait());
    EXPECT_EQ(boxes.seen().first().text, QStringLiteral("EROARE: Programul ") + plain +
                                             QStringLiteral(" nu poate fi pornit: nu are dreptul de executie."));
    EXPECT_EQ(window->formStyle(), TfMain::FormStyle::StayOnTop);
    // The start was given up inside the link's event: no terminal was asked for.
    ASSERT_TRUE(decided.wait());
    EXPECT_FALSE(QFile::exists(toolFile("terminal-args.txt")));
}

TEST_F(LinksOwnWindowTest, programLink_xtermsWindowOverTheContentArea_titledWithTheProgram) {
    useFakeTerminal("uxterm");
    TfMain* window = open(QStringLiteral("curs"));
    BoxCloser boxes;
    // The stand-in terminal's notes appear in its folder.
    QFileSystemWatcher tools({m_tools.path()});
    QEventLoop ran;
    QObject::connect(&tools, &QFileSystemWatcher::directoryChanged, &ran, [&] {
        if (QFile::exists(toolFile("terminal-done"))) {
            ran.quit();
        }
    });
    QTimer::singleShot(10000, &ran, &QEventLoop::quit);
    clickLink("program");
    if (!QFile::exists(toolFile("terminal-done"))) {
        ran.exec();
    }
    ASSERT_TRUE(QFile::exists(toolFile("terminal-done")));
    const QStringList args = readText(toolFile("terminal-args.txt")).split(QLatin1Char('\n'));
    // The content area's place on the screen, in xterm's characters of 6 x 13 pixels.
    const QRect area(form(window).Panel11->mapToGlobal(QPoint(0, 0)), form(window).Panel11->size());
    const QString geometry = QStringLiteral("%1x%2+%3+%4")
                                 .arg((area.width() - 4) / 6)
                                 .arg((area.height() - 4) / 13)
                                 .arg(area.x())
                                 .arg(area.y());
    EXPECT_EQ(args.mid(0, 5), (QStringList{QStringLiteral("-T"), QStringLiteral("probe.EXE"),
                                           QStringLiteral("-geometry"), geometry, QStringLiteral("-e")}))
        << args.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(boxes.seen().isEmpty());
}
