// The browser page: its before-navigation event and the URL of the page shown, on real pages.
#include "browser/webpage.h"
#include "core/exception.h"
#include "gui/guitest.h"
#include "window/report.h"

#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace velnor;
using namespace velnor::guitest;

namespace {

struct Seen {
    QUrl target;
    QUrl shown; // shownUrl() while the event runs
};

class BrowserTest : public testing::Test {
protected:
    void SetUp() override {
        m_course.writePage(
            QStringLiteral("a.htm"), QStringLiteral("A"),
            QStringLiteral("<a id=\"toC\" href=\"c.htm\">C</a> <a id=\"mail\" href=\"mailto:ana@example.org\">mail</a>"
                           " <a id=\"stop\" href=\"stop.htm\">stop</a>"));
        m_course.writePage(QStringLiteral("b.htm"), QStringLiteral("B"));
        m_course.writePage(QStringLiteral("c.htm"), QStringLiteral("C"));
        m_course.writePage(QStringLiteral("stop.htm"), QStringLiteral("STOP"));
        m_course.writePage(QStringLiteral("framed.htm"), QStringLiteral("F"),
                           QStringLiteral("<iframe src=\"b.htm\"></iframe>"));
        m_view.resize(400, 300);
        m_page = new WebPage(&m_view);
        m_view.setPage(m_page);
        m_page->setBeforeNavigate([this](const QUrl& url, NavigationCause, const QUrl&, bool& cancel) {
            m_seen.append({url, m_page->shownUrl()});
            if (url.toString().contains(QStringLiteral("stop"))) {
                cancel = true;
            }
        });
        m_view.show();
    }

    QUrl fileOf(const char* name) const {
        return QUrl::fromLocalFile(m_course.path() + QLatin1Char('/') + QLatin1String(name));
    }

    // Loads a page as the program does and waits for it.
    bool load(const char* name) {
        LoadWatcher watcher(m_page);
        m_page->load(fileOf(name));
        return watcher.wait() && watcher.results().last();
    }

    // Follows a link of the page shown as a user would, and waits for the load to end.
    QList<bool> follow(const char* id) {
        LoadWatcher watcher(m_page);
        m_page->runJavaScript(QStringLiteral("document.getElementById('%1').click();").arg(QLatin1String(id)));
        watcher.wait(1, 10000);
        return watcher.results();
    }

    CourseFolder m_course;
    QWebEngineView m_view;
    WebPage* m_page = nullptr;
    QList<Seen> m_seen;
};

} // namespace

TEST_F(BrowserTest, typedLoad_eventBeforeIt_withTargetAndPageShownBefore) {
    ASSERT_TRUE(load("a.htm"));
    ASSERT_EQ(m_seen.size(), 1);
    EXPECT_EQ(m_seen[0].target, fileOf("a.htm"));
    EXPECT_TRUE(m_seen[0].shown.isEmpty()) << m_seen[0].shown.toString().toStdString();

    m_seen.clear();
    ASSERT_TRUE(load("b.htm"));
    ASSERT_EQ(m_seen.size(), 1);
    EXPECT_EQ(m_seen[0].target, fileOf("b.htm"));
    EXPECT_EQ(m_seen[0].shown, fileOf("a.htm"));
    EXPECT_EQ(m_page->shownUrl(), fileOf("b.htm"));
}

TEST_F(BrowserTest, followedLink_eventWithTarget_shownIsTheLinkingPage) {
    ASSERT_TRUE(load("a.htm"));
    m_seen.clear();
    const QList<bool> results = follow("toC");
    ASSERT_EQ(results, QList<bool>{true});
    ASSERT_EQ(m_seen.size(), 1);
    EXPECT_EQ(m_seen[0].target, fileOf("c.htm"));
    EXPECT_EQ(m_seen[0].shown, fileOf("a.htm"));
    EXPECT_EQ(m_page->shownUrl(), fileOf("c.htm"));
}

TEST_F(BrowserTest, subFrame_raisesTheEventToo) {
    ASSERT_TRUE(load("framed.htm"));
    QList<QUrl> targets;
    for (const Seen& s : m_seen) {
        targets.append(s.target);
    }
    EXPECT_EQ(targets, (QList<QUrl>{fileOf("framed.htm"), fileOf("b.htm")}));
}

TEST_F(BrowserTest, cancelled_loadFails_pageShownStays) {
    ASSERT_TRUE(load("a.htm"));
    EXPECT_EQ(follow("stop"), QList<bool>{false});
    EXPECT_EQ(m_seen.last().target, fileOf("stop.htm"));
    EXPECT_EQ(m_page->shownUrl(), fileOf("a.htm"));

    LoadWatcher watcher(m_page);
    m_page->load(fileOf("stop.htm"));
    ASSERT_TRUE(watcher.wait());
    EXPECT_EQ(watcher.results(), QList<bool>{false});
    EXPECT_EQ(m_page->shownUrl(), fileOf("a.htm"));
}

TEST_F(BrowserTest, mailtoLink_reachesTheEvent) {
    ASSERT_TRUE(load("a.htm"));
    m_seen.clear();
    // Stopped by the handler below, so that nothing is handed to the desktop.
    m_page->setBeforeNavigate([this](const QUrl& url, NavigationCause, const QUrl&, bool& cancel) {
        m_seen.append({url, m_page->shownUrl()});
        cancel = true;
    });
    m_page->runJavaScript(QStringLiteral("document.getElementById('mail').click();"));
    ASSERT_TRUE(waitUntil([&] { return !m_seen.isEmpty(); }, 10000));
    EXPECT_EQ(m_seen[0].target, QUrl(QStringLiteral("mailto:ana@example.org")));
    EXPECT_EQ(m_seen[0].shown, fileOf("a.htm"));
}

// A Romanian page that declares no charset reads as Romanian text in windows-1250, as velnor-check
// and the viewer read it. The engine guesses such a page's encoding from its bytes, weighed by the
// interface language: in English a short page read as windows-1252 ("\xfe" as "\u00fe").
TEST_F(BrowserTest, pageWithoutCharset_readInWindows1250) {
    const struct {
        const char* name;
        QByteArray text;
        QString shown;
    } pages[] = {
        {"lesson.htm",
         "Func\xfeia main \xee\xfei afi\xba"
         "eaz\xe3 textul.",
         QStringLiteral("Func\u0163ia main \u00ee\u0163i afi\u015feaz\u0103 textul.")},
        {"short.htm",
         "Tara \xfe"
         "ara si \xba"
         "i",
         QStringLiteral("Tara \u0163ara si \u015fi")},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.name);
        m_course.write(QString::fromLatin1(page.name),
                       "<html><head><title>RO</title></head><body><p id=\"t\">" + page.text + "</p></body></html>");
        ASSERT_TRUE(load(page.name));
        EXPECT_EQ(evaluate(m_page, QStringLiteral("document.getElementById('t').textContent")).toString(), page.shown);
        EXPECT_EQ(evaluate(m_page, QStringLiteral("document.characterSet")).toString(), QStringLiteral("windows-1250"));
    }
}

TEST_F(BrowserTest, exceptionInTheEvent_boxShown_navigationGoesOn) {
    ASSERT_TRUE(load("a.htm"));
    m_page->setBeforeNavigate([](const QUrl&, NavigationCause, const QUrl&, bool&) {
        runReported([] { throw Exception(QStringLiteral("Regula a esuat")); });
    });
    BoxCloser boxes;
    LoadWatcher loads(m_page);
    m_page->load(fileOf("b.htm"));
    ASSERT_TRUE(boxes.wait());
    EXPECT_EQ(boxes.seen().first().text, QStringLiteral("Regula a esuat."));
    EXPECT_EQ(boxes.seen().first().icon, QMessageBox::Critical);
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(m_page->shownUrl(), fileOf("b.htm"));
}

namespace {

// A 1x1 picture, stretched under an image map.
const char* const Dot = "data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7";

// How a link is followed: by the page's own script, by a click of the left or the middle mouse
// button, by Enter on the focused link.
enum class Follow { Script, Mouse, Middle, Key };

const char* nameOf(Follow how) {
    switch (how) {
    case Follow::Script:
        return "script";
    case Follow::Mouse:
        return "mouse";
    case Follow::Middle:
        return "middle";
    case Follow::Key:
        return "key";
    }
    return "";
}

// A page and two frames of it (one from a file, one written in the page), each with a link of
// every kind, and in each a note of every click (of any button) that reaches its window: whether it
// was cancelled.
class ScriptLinkTest : public BrowserTest {
protected:
    void SetUp() override {
        BrowserTest::SetUp();
        const QString links =
            QStringLiteral("<p><a id='js' href=\"javascript:document.title='ran'\">script</a> "
                           "<a id='blank' href='about:blank'>blank</a> "
                           "<a href=\" JavaScript:document.title='ran'\"><b id='inner'>inner</b></a> "
                           "<svg width='30' height='12'><a href=\"javascript:document.title='ran'\">"
                           "<rect id='svg' width='30' height='12'/></a></svg> "
                           "<a id='page' href='c.htm'>page</a></p>"
                           "<p><img src='%1' width='80' height='20' usemap='#m'><map name='m'>"
                           "<area id='jsArea' shape='rect' coords='0,0,40,20' href=\"javascript:document.title='ran'\">"
                           "<area id='blankArea' shape='rect' coords='40,0,80,20' href='about:blank'></map></p>")
                .arg(QLatin1String(Dot));
        QString written = links;
        written.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('"'), QStringLiteral("&quot;"));
        m_course.writePage(QStringLiteral("links.htm"), QStringLiteral("L"),
                           links + QStringLiteral("<iframe id='file' src='inner.htm'></iframe>"
                                                  "<iframe id='written' srcdoc=\"<title>W</title>%1\"></iframe>")
                                       .arg(written));
        m_course.writePage(QStringLiteral("inner.htm"), QStringLiteral("F"), links);
        m_view.resize(700, 400);
        ASSERT_TRUE(waitForExposed(&m_view));
    }

    // Runs a script in the page shown and waits for its result.
    QVariant evaluate(const QString& script) {
        auto result = std::make_shared<std::optional<QVariant>>();
        m_page->runJavaScript(script, [result](const QVariant& value) { *result = value; });
        if (!waitUntil([&] { return result->has_value(); }, 5000)) {
            ADD_FAILURE() << "no result from " << script.toStdString();
        }
        return result->value_or(QVariant());
    }

    // A script that sets `w` to the window of the page or of one of its frames ("" for the page).
    static QString inWindow(const char* frame) {
        return QStringLiteral("var f = document.getElementById('%1'), w = f ? f.contentWindow : window;")
            .arg(QLatin1String(frame));
    }

    // Loads the page and starts the notes of clicks in it and in its frames.
    void loadLinks() {
        ASSERT_TRUE(load("links.htm"));
        ASSERT_TRUE(waitUntil(
            [&] { return evaluate(QStringLiteral("document.getElementById('written').contentDocument.title")) == "W"; },
            5000));
        for (const char* frame : {"", "file", "written"}) {
            evaluate(inWindow(frame) +
                     QStringLiteral("w.clicks = [];"
                                    "for (const type of ['click', 'auxclick']) {"
                                    "  w.addEventListener(type, e => w.clicks.push(e.defaultPrevented));"
                                    "}"
                                    "1"));
        }
    }

    // The notes of the page and its frames and their titles: a page or frame put in the place of one
    // has no notes, a script link that ran has changed a title.
    QString state() {
        QStringList parts;
        for (const char* frame : {"", "file", "written"}) {
            parts.append(
                evaluate(inWindow(frame) + QStringLiteral("(w.clicks ? 'notes ' : 'none ') + w.document.title"))
                    .toString());
        }
        return parts.join(QStringLiteral(", "));
    }

    // The clicks noted in a window so far.
    QVariantList clicks(const char* frame) { return evaluate(inWindow(frame) + QStringLiteral("w.clicks")).toList(); }

    // The view the active window and its page the focus, as after a click in it: where the window
    // system delivers a key.
    void focusView() {
        m_view.activateWindow();
        ASSERT_TRUE(waitForActive(&m_view));
        m_view.focusProxy()->setFocus();
        ASSERT_TRUE(m_view.focusProxy()->hasFocus());
    }

    // Follows the element `id` of the page or of a frame of it; the element may sit inside the link.
    void follow(const char* frame, const char* id, Follow how) {
        const QString find =
            inWindow(frame) + QStringLiteral("var e = w.document.getElementById('%1');").arg(QLatin1String(id));
        switch (how) {
        case Follow::Script:
            // An svg element has no click(): the same event, sent by hand.
            m_page->runJavaScript(find +
                                  QStringLiteral("e.click ? e.click() : e.dispatchEvent("
                                                 "new MouseEvent('click', {bubbles: true, cancelable: true}));"));
            return;
        case Follow::Key:
            focusView();
            evaluate(find + QStringLiteral("e.closest('a, area').focus(); 1"));
            pressKey(Qt::Key_Return, Qt::NoModifier, &m_view);
            return;
        case Follow::Mouse:
        case Follow::Middle:
            break;
        }
        // The centre of the element, or of its part of the picture for a map's area.
        const QVariantList point =
            evaluate(find + QStringLiteral("var r = e.getBoundingClientRect(), x = r.left + r.width / 2,"
                                           " y = r.top + r.height / 2;"
                                           "if (e.localName === 'area') {"
                                           "  var i = w.document.querySelector('img').getBoundingClientRect(),"
                                           "      c = e.coords.split(',').map(Number);"
                                           "  x = i.left + (c[0] + c[2]) / 2; y = i.top + (c[1] + c[3]) / 2;"
                                           "}"
                                           "if (f) {"
                                           "  var b = f.getBoundingClientRect();"
                                           "  x += b.left + f.clientLeft; y += b.top + f.clientTop;"
                                           "}"
                                           "[x, y]"))
                .toList();
        ASSERT_EQ(point.size(), 2);
        clickMouse(m_view.focusProxy(), QPoint(point[0].toInt(), point[1].toInt()),
                   how == Follow::Middle ? Qt::MiddleButton : Qt::LeftButton);
    }
};

} // namespace

TEST_F(ScriptLinkTest, scriptAndBlankLinks_clickCancelled_pageAndFramesStay_pageLinksBesideThemProceed) {
    loadLinks();
    const QString untouched = QStringLiteral("notes L, notes F, notes W");
    ASSERT_EQ(state(), untouched);
    // Every kind of link and every way of following it in the page; each kind of script or blank
    // link in the frames, which have the listener of their own.
    struct Case {
        const char* frame;
        const char* id;
        Follow how;
    };
    QList<Case> cases;
    for (const char* id : {"js", "blank", "inner", "svg", "jsArea", "blankArea"}) {
        for (const Follow how : {Follow::Script, Follow::Mouse, Follow::Middle, Follow::Key}) {
            cases.append({"", id, how});
        }
    }
    cases.append({{"file", "js", Follow::Mouse},
                  {"file", "blankArea", Follow::Script},
                  {"written", "inner", Follow::Key},
                  {"written", "blank", Follow::Mouse}});
    m_seen.clear();
    for (const Case& c : cases) {
        const std::string name = QStringLiteral("%1 %2 %3")
                                     .arg(QLatin1String(c.frame), QLatin1String(c.id), QLatin1String(nameOf(c.how)))
                                     .toStdString();
        const qsizetype before = clicks(c.frame).size();
        follow(c.frame, c.id, c.how);
        QVariantList after;
        ASSERT_TRUE(waitUntil(
            [&] {
                after = clicks(c.frame);
                return after.size() > before;
            },
            5000))
            << name << ": no click";
        EXPECT_TRUE(after.constLast().toBool()) << name << ": not cancelled";
    }
    EXPECT_EQ(state(), untouched);
    EXPECT_TRUE(m_seen.isEmpty()) << m_seen.first().target.toString().toStdString();
    EXPECT_EQ(m_page->shownUrl(), fileOf("links.htm"));

    // The ordinary links beside them are followed: in the frames first, so that the page stays. The
    // first is the first navigation the event sees: one of the links above that went through would
    // have come before it.
    const struct {
        const char* frame;
        Follow how;
        QString after;
    } pageLinks[] = {
        {"file", Follow::Script, QStringLiteral("notes L, none C, notes W")},
        {"written", Follow::Key, QStringLiteral("notes L, none C, none C")},
    };
    for (const auto& link : pageLinks) {
        follow(link.frame, "page", link.how);
        EXPECT_TRUE(waitUntil([&] { return state() == link.after; }, 10000))
            << link.frame << ": " << state().toStdString();
        ASSERT_EQ(m_seen.size(), 1) << link.frame;
        EXPECT_EQ(m_seen[0].target, fileOf("c.htm")) << link.frame;
        m_seen.clear();
    }
    m_seen.clear();
    LoadWatcher loads(m_page);
    follow("", "page", Follow::Mouse);
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(m_page->shownUrl(), fileOf("c.htm"));
    ASSERT_EQ(m_seen.size(), 1);
    EXPECT_EQ(m_seen[0].target, fileOf("c.htm"));
}
