// A page's dialogs and notices in the real window: a course page's box (silence offered per
// document, the exit answering while it waits, bounded to the screen), a stranger's notice (one
// bar of a few lines under the panels, gone with its page, a speaker for a sandboxed frame, its
// confirm false), a lesson's own print button, and the find bar's count. Strangers' pages come
// from a web server on the loopback.
#include "gui/browser_guitest.h"
#include "gui/webserver.h"
#include "window/findbar.h"
#include "window/findtexts.h"
#include "window/pagedialogs.h"
#include "window/panel.h"
#include "window/tfmain.h"

#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

const QString SilenceChoice = QStringLiteral("Nu mai arata mesaje de la aceasta pagina");

QString htmlPage(const QString& body) {
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title></head>"
                          "<body>%1</body></html>")
        .arg(body);
}

// Calls back when a top-level widget of a kind shows: a page's box, the print dialog.
class ShowWatch final : public QObject {
public:
    ShowWatch(std::function<bool(QWidget*)> kind, std::function<void(QWidget*)> shown)
        : m_kind(std::move(kind)), m_shown(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    ~ShowWatch() override { qApp->removeEventFilter(this); }
    ShowWatch(const ShowWatch&) = delete;
    ShowWatch& operator=(const ShowWatch&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && m_kind(widget)) {
                // Acted on once the box is up and waiting.
                QPointer<QWidget> shown = widget;
                QTimer::singleShot(0, this, [this, shown] {
                    if (shown != nullptr && shown->isVisible()) {
                        m_shown(shown);
                    }
                });
                // A box left open would hold the test in its wait: closed after a bound.
                QTimer::singleShot(10000, widget, [shown] {
                    if (shown != nullptr && shown->isVisible()) {
                        shown->close();
                    }
                });
            }
        }
        return false;
    }

private:
    std::function<bool(QWidget*)> m_kind;
    std::function<void(QWidget*)> m_shown;
};

bool isPageBox(QWidget* widget) {
    return qobject_cast<PageDialogBox*>(widget) != nullptr;
}

bool isPrintDialog(QWidget* widget) {
    return qobject_cast<QPrintDialog*>(widget) != nullptr;
}

// The notice bar; nullptr before the first notice.
NoticeBar* noticeBar() {
    return fMain->findChild<NoticeBar*>(QStringLiteral("pageNotice"));
}

bool noticeShown() {
    return noticeBar() != nullptr && noticeBar()->isVisible();
}

QLabel* noticeLabel() {
    return noticeBar()->findChild<QLabel*>();
}

QRect rectIn(QWidget* widget, QWidget* in) {
    return QRect(widget->mapTo(in, QPoint()), widget->size());
}

class DialogsTest : public WindowSuite<DialogsTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() {
        s_web = std::make_unique<WebServer>();
        return makeBrowserCourse();
    }
    static void TearDownTestSuite() {
        WindowSuite<DialogsTest, CourseFolder>::TearDownTestSuite();
        s_web.reset();
    }

protected:
    void SetUp() override {
        fMain->setInternetProbe([] { return true; });
        form().pXSearch->setVisible(false);
        if (noticeBar() != nullptr) {
            noticeBar()->hide();
        }
    }

    // Writes a course page and opens it; false when it does not show.
    static bool openCoursePage(const char* name, const QString& body) {
        const QString relative = QStringLiteral("info/") + QLatin1String(name);
        s_course->write(relative, htmlPage(body).toUtf8());
        return openPage(courseUrl(relative));
    }

    inline static std::unique_ptr<WebServer> s_web;
};

} // namespace

// A course page's alert loop that changes its address before each alert is one document: the box
// offers silence from its second dialog, and once chosen the page asks nothing more.
TEST_F(DialogsTest, alertLoopReplacingItsAddress_silenceOfferedFromTheSecond) {
    {
        BoxCloser boxes;
        boxes.tickChecks(true);
        s_course->write(QStringLiteral("info/bucla.htm"),
                        htmlPage(QStringLiteral("<script>for (let n = 1; n <= 6; n++) {"
                                                " history.replaceState(null, '', '?n=' + n);"
                                                " alert('mesaj ' + n); } window.done = true;</script>"))
                            .toUtf8());
        fMain->NavigateTo(courseUrl(QStringLiteral("info/bucla.htm")));
        ASSERT_TRUE(waitUntil([&] { return boxes.seen().size() >= 2; }));
        ASSERT_TRUE(waitUntil([] { return evaluate(QStringLiteral("window.done === true")).toBool(); }));
        ASSERT_EQ(boxes.seen().size(), 2);
        EXPECT_TRUE(boxes.seen()[0].checks.isEmpty());
        EXPECT_EQ(boxes.seen()[1].checks, QStringList{SilenceChoice});
        EXPECT_TRUE(boxes.seen()[1].modal);
    }

    // A page that reloads itself to ask again is offered silence too, from its second load.
    BoxCloser again;
    ASSERT_TRUE(openCoursePage("reincarca.htm", QStringLiteral("<script>alert('din nou');"
                                                               "if (!sessionStorage.n) { sessionStorage.n = 1;"
                                                               " location.reload(); } else { window.done = true; }"
                                                               "</script>")));
    // Asked while the page loads again: the page answers once its second box is closed.
    ASSERT_TRUE(waitUntil([&] { return again.seen().size() >= 2; }));
    ASSERT_TRUE(waitUntil([] { return evaluate(QStringLiteral("window.done === true")).toBool(); }));
    ASSERT_EQ(again.seen().size(), 2);
    EXPECT_EQ(again.seen()[1].checks, QStringList{SilenceChoice});
}

// While a course page's box waits, the rest of the window takes nothing (a menu item does not
// act), but the exit button and "Iesire" end the program: the box closes with the window.
TEST_F(DialogsTest, exitWhileABoxWaits_boxClosesAndTheWindowCloses) {
    for (const char* exit : {"btnExit", "pExit"}) {
        QPointer<QWidget> box;
        bool boxShown = false;
        bool contentsLoaded = false;
        const QMetaObject::Connection loads =
            QObject::connect(form().webBrowser->page(), &QWebEnginePage::urlChanged, [&](const QUrl& url) {
                contentsLoaded = contentsLoaded || url.toString().contains(QStringLiteral("txContents"));
            });
        ShowWatch watch(isPageBox, [&](QWidget* shown) {
            box = shown;
            boxShown = true;
            clickMouse(form().pContents);
            clickMouse(fMain->findChild<QWidget*>(QLatin1String(exit)));
        });
        s_course->write(QStringLiteral("info/asteapta.htm"),
                        htmlPage(QStringLiteral("<script>alert('astept');</script>")).toUtf8());
        fMain->NavigateTo(courseUrl(QStringLiteral("info/asteapta.htm")));
        const bool closed = waitUntil([&] { return boxShown && !fMain->isVisible(); });
        QObject::disconnect(loads);
        EXPECT_TRUE(closed) << exit;
        EXPECT_TRUE(box == nullptr || !box->isVisible()) << exit;
        EXPECT_FALSE(contentsLoaded) << exit;
        if (box != nullptr && box->isVisible()) {
            box->close(); // so that the suite goes on
        }
        reopenWindow();
        SetUp();
    }
}

// A course alert of 300 lines keeps its box within the screen, OK in view; the text scrolls.
TEST_F(DialogsTest, alertOfThreeHundredLines_boxWithinTheScreen_textScrolls) {
    const QRect screen = fMain->screen()->availableGeometry();
    QRect boxRect;
    QRect okRect;
    int scrollRange = -1;
    bool scrollStop = false;
    QString text;
    ShowWatch watch(isPageBox, [&](QWidget* box) {
        boxRect = box->frameGeometry();
        auto* ok = box->findChild<QPushButton*>();
        okRect = QRect(ok->mapToGlobal(QPoint()), ok->size());
        auto* scroll = box->findChild<QScrollArea*>();
        scrollRange = scroll->verticalScrollBar()->maximum();
        // Where the keys scroll it, named.
        scrollStop = scroll->focusPolicy() == Qt::StrongFocus && !scroll->accessibleName().isEmpty();
        text = box->findChild<QLabel*>()->text();
        ok->click();
    });
    ASSERT_TRUE(openCoursePage("lung.htm", QStringLiteral("<script>alert('inceput' + '\\n'.repeat(300) + 'sfarsit');"
                                                          "window.done = true;</script>")));
    ASSERT_TRUE(waitUntil([] { return evaluate(QStringLiteral("window.done === true")).toBool(); }));
    EXPECT_TRUE(screen.contains(boxRect)) << boxRect.height() << " px high";
    EXPECT_TRUE(screen.contains(okRect));
    EXPECT_GT(scrollRange, 0);
    EXPECT_TRUE(scrollStop);
    EXPECT_EQ(text, QStringLiteral("inceput") + QString(300, QLatin1Char('\n')) + QStringLiteral("sfarsit"));
}

// A stranger's message broken by every kind of line or paragraph separator is one notice of a few
// lines over the page's bottom edge, its close button in view, the whole text in its tooltip and
// description; behind the search panel it stays under the panel.
TEST_F(DialogsTest, strangersNoticeOfManySeparators_fewLinesHigh_closeInView_underThePanel) {
    s_web->setPage("rupt.htm", htmlPage(QStringLiteral("<script>const seps = ['\\u2028', '\\u2029', '\\r', '\\u0085',"
                                                       " '\\v', '\\f', '\\n', '\\r\\n'];"
                                                       "let t = ''; for (let i = 0; i < 210; i++) t += 'rand' + i + "
                                                       "seps[i % seps.length]; alert(t); window.done = true;</script>"))
                                   .toUtf8());
    ASSERT_TRUE(openPage(s_web->url("rupt.htm")));
    ASSERT_TRUE(waitUntil(noticeShown));
    NoticeBar* bar = noticeBar();
    const int lineSpacing = noticeLabel()->fontMetrics().lineSpacing();
    EXPECT_LE(bar->height(), (NoticeBar::MostLines + 1) * lineSpacing + 12) << bar->height();
    EXPECT_TRUE(rectIn(form().webBrowser, fMain).contains(rectIn(bar, fMain)));
    auto* close = bar->findChild<QToolButton*>(QStringLiteral("pageNoticeClose"));
    EXPECT_TRUE(rectIn(bar, fMain).contains(rectIn(close, fMain)));
    const QString shown = noticeLabel()->text();
    for (const QChar c : shown) {
        EXPECT_FALSE(c == u'\u2028' || c == u'\u2029' || c == u'\r' || c == u'\n' || c == u'\u0085' || c == u'\v' ||
                     c == u'\f')
            << c.unicode();
    }
    const QString whole = bar->text();
    EXPECT_LT(shown.size(), whole.size()) << shown.toStdString();
    EXPECT_TRUE(whole.startsWith(QStringLiteral("Pagina 127.0.0.1:"))) << whole.toStdString();
    EXPECT_TRUE(whole.contains(QStringLiteral("rand208 rand209"))) << whole.toStdString();
    EXPECT_EQ(bar->accessibleDescription(), whole);
    EXPECT_TRUE(noticeLabel()->toolTip().contains(QStringLiteral("rand209")));

    // A stranger's frame behind the search panel: its notice stays under the panel.
    s_web->setPage("amanat.htm", htmlPage(QStringLiteral("<script>window.onmessage = () => alert('sub panou');"
                                                         "</script>"))
                                     .toUtf8());
    ASSERT_TRUE(
        openCoursePage("cadru.htm", QStringLiteral("<iframe src=\"%1\"></iframe>").arg(s_web->url("amanat.htm"))));
    form().pXSearch->setVisible(true);
    evaluate(QStringLiteral("document.querySelector('iframe').contentWindow.postMessage('x', '*'); true"));
    ASSERT_TRUE(waitUntil([] { return noticeShown() && noticeBar()->text().endsWith(QStringLiteral("sub panou")); }));
    const QPoint middle = rectIn(noticeBar(), form().Panel11).center();
    QWidget* top = form().Panel11->childAt(middle);
    EXPECT_TRUE(top != nullptr && form().pXSearch->isAncestorOf(top)) << (top ? top->objectName().toStdString() : "");
    // The panel closed, the notice is there over the page.
    form().pXSearch->setVisible(false);
    top = form().Panel11->childAt(middle);
    EXPECT_TRUE(top == noticeBar() || noticeBar()->isAncestorOf(top));
}

// A stranger's notice goes with its page: the main frame's next document takes it away; a change
// of the address within the same document does not.
TEST_F(DialogsTest, strangersNotice_goesWhenItsPageGoes) {
    s_web->setPage("spune.htm", htmlPage(QStringLiteral("<script>alert('de departe');</script>")).toUtf8());
    ASSERT_TRUE(
        openCoursePage("cu-cadru.htm", QStringLiteral("<iframe src=\"%1\"></iframe>").arg(s_web->url("spune.htm"))));
    ASSERT_TRUE(waitUntil(noticeShown));
    evaluate(QStringLiteral("history.replaceState(null, '', '?alta'); true"));
    EXPECT_TRUE(noticeShown());
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/a.htm"))));
    EXPECT_FALSE(noticeShown());
}

// A sandboxed frame has no site to name: its notice says who speaks, in Romanian.
TEST_F(DialogsTest, sandboxedFramesNotice_namesAnIsolatedFrame) {
    ASSERT_TRUE(openCoursePage("izolat.htm", QStringLiteral("<iframe sandbox=\"allow-scripts allow-modals\" "
                                                            "srcdoc=\"<script>alert('din cadru')</script>\">"
                                                            "</iframe>")));
    ASSERT_TRUE(waitUntil(noticeShown));
    EXPECT_EQ(noticeBar()->text(), QStringLiteral("Pagina unui cadru izolat: din cadru"));
}

// A stranger's confirm is false, even in the words of the engine's own question to leave a page.
TEST_F(DialogsTest, strangersConfirm_alwaysFalse) {
    s_web->setPage("confirma.htm",
                   htmlPage(QStringLiteral("<script>window.a = confirm('Are you sure you want to leave this page? "
                                           "Changes that you made may not be saved.');"
                                           "window.b = confirm('sigur?'); window.done = true;</script>"))
                       .toUtf8());
    BoxCloser boxes;
    ASSERT_TRUE(openPage(s_web->url("confirma.htm")));
    ASSERT_TRUE(waitUntil([] { return evaluate(QStringLiteral("window.done === true")).toBool(); }));
    EXPECT_EQ(evaluate(QStringLiteral("window.a")).toBool(), false);
    EXPECT_EQ(evaluate(QStringLiteral("window.b")).toBool(), false);
    EXPECT_TRUE(boxes.seen().isEmpty());
}

// A lesson's own print button gets the print dialog at every click; the page's print() by itself
// once per document.
TEST_F(DialogsTest, lessonsPrintButton_everyClick_pagesOwnPrintOncePerDocument) {
    int dialogs = 0;
    ShowWatch watch(isPrintDialog, [&](QWidget* dialog) {
        ++dialogs;
        static_cast<QDialog*>(dialog)->reject();
    });
    ASSERT_TRUE(openCoursePage("tipar.htm", QStringLiteral("<button id=\"p\" onclick=\"print()\" "
                                                           "style=\"width:200px;height:60px\">Tipareste lectia</button>"
                                                           "<script>print(); print(); print();</script>")));
    ASSERT_TRUE(waitUntil([&] { return dialogs == 1; }));
    for (int click = 2; click <= 4; ++click) {
        clickElement(form().webBrowser, QStringLiteral("p"));
        EXPECT_TRUE(waitUntil([&] { return dialogs >= click; })) << click;
    }
    EXPECT_EQ(dialogs, 4);
    // The same page loaded again is another document: its own print() once more.
    ASSERT_TRUE(openPage(courseUrl(QStringLiteral("info/tipar.htm"))));
    EXPECT_TRUE(waitUntil([&] { return dialogs == 5; }));
    clickElement(form().webBrowser, QStringLiteral("p"));
    EXPECT_TRUE(waitUntil([&] { return dialogs == 6; }));
    EXPECT_EQ(dialogs, 6);
}

// The find bar's count shows its longest text whole.
TEST_F(DialogsTest, findBarCount_longestTextWhole) {
    fMain->showFindBar();
    auto* bar = fMain->findChild<FindBar*>(QStringLiteral("findBar"));
    ASSERT_NE(bar, nullptr);
    bar->setCountText(notInShownText());
    auto* count = bar->findChild<QLabel*>(QStringLiteral("findCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_GE(count->contentsRect().width(), count->fontMetrics().horizontalAdvance(notInShownText()))
        << count->contentsRect().width();
    EXPECT_TRUE(rectIn(form().webBrowser, fMain).contains(rectIn(bar, fMain)));
}
