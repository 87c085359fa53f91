// The browser's keys in the real window: back and forward by keys and by the mouse's buttons,
// reload, zoom of the page and of the viewer, printing what is shown.
#include "core/folders.h"
#include "gui/browser_guitest.h"
#include "gui/webserver.h"
#include "window/tfmain.h"
#include "window/zoomnotice.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <QWheelEvent>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace velnor;
using namespace velnor::guitest;

namespace {

// pageUrl("a.htm") is the course's info/a.htm in the same encoded form that NavigationLog notes,
// so the two compare directly.
QString pageUrl(const char* name) {
    return courseUrl(QStringLiteral("info/") + QLatin1String(name));
}

// One window on one course for the whole suite; each case starts on the home page, browser shown.
class BrowserKeysTest : public WindowSuite<BrowserKeysTest, CourseFolder> {
public:
    static std::unique_ptr<CourseFolder> makeSuiteCourse() { return makeBrowserCourse(); }

protected:
    void SetUp() override {
        form().pViewFile->setVisible(false);
        form().pXSearch->setVisible(false);
        form().webBrowser->setZoomFactor(1.0);
        fMain->activateWindow();
        ASSERT_TRUE(waitForActive(fMain));
        ASSERT_TRUE(openPage(pageUrl("txHome.htm")));
    }
};

// A way of stepping through the history: a key or a mouse button over some control.
struct Step {
    const char* name;
    // Plain function pointers: the lambdas in the table can capture nothing and reach the window
    // through fMain.
    void (*back)();
    void (*forward)();
};

const Step Steps[] = {
    {"Alt+arrows over the page",
     [] {
         browserSurface()->setFocus();
         pressKey(Qt::Key_Left, Qt::AltModifier);
     },
     [] {
         browserSurface()->setFocus();
         pressKey(Qt::Key_Right, Qt::AltModifier);
     }},
    {"Alt+arrows with the focus on the menu",
     [] {
         form().pHome->setFocus();
         pressKey(Qt::Key_Left, Qt::AltModifier);
     },
     [] {
         form().pHome->setFocus();
         pressKey(Qt::Key_Right, Qt::AltModifier);
     }},
    {"mouse buttons over the page", [] { clickMouse(browserSurface(), QPoint(), Qt::BackButton); },
     [] { clickMouse(browserSurface(), QPoint(), Qt::ForwardButton); }},
    {"mouse buttons over the menu", [] { clickMouse(form().pBooks, QPoint(), Qt::BackButton); },
     [] { clickMouse(form().pBooks, QPoint(), Qt::ForwardButton); }},
};

// Takes one step and waits for the page it leads to; the event saw exactly that page.
void expectStep(void (*step)(), const char* page, const char* name) {
    NavigationLog log;
    LoadWatcher loads(form().webBrowser->page());
    step();
    ASSERT_TRUE(loads.wait()) << name << " to " << page;
    EXPECT_EQ(loads.results(), QList<bool>{true}) << name;
    EXPECT_EQ(fMain->LocationURL(), pageUrl(page)) << name;
    EXPECT_EQ(log.urls(), QStringList{pageUrl(page)}) << name;
}

// A step past the end of the history: no navigation at all, the page stays.
void expectNoStep(void (*step)(), const char* page, const char* name) {
    NavigationLog log;
    LoadWatcher loads(form().webBrowser->page());
    step();
    EXPECT_EQ(fMain->LocationURL(), pageUrl(page)) << name;
    // A step under way would have met the event before a reload of the page (which keeps the history).
    form().webBrowser->reload();
    ASSERT_TRUE(loads.wait()) << name;
    EXPECT_EQ(log.urls(), QStringList{pageUrl(page)}) << name;
    EXPECT_EQ(loads.results(), QList<bool>{true}) << name;
}

} // namespace

TEST_F(BrowserKeysTest, backAndForward_byKeysAndMouseButtons_eachStepSeenByTheEvent) {
    for (const Step& way : Steps) {
        // a at the start of the history, then b and c.
        ASSERT_TRUE(openPage(pageUrl("a.htm")));
        form().webBrowser->history()->clear();
        ASSERT_TRUE(openPage(pageUrl("b.htm")));
        ASSERT_TRUE(openPage(pageUrl("c.htm")));
        expectStep(way.back, "b.htm", way.name);
        expectStep(way.back, "a.htm", way.name);
        expectNoStep(way.back, "a.htm", way.name);
        expectStep(way.forward, "b.htm", way.name);
        expectStep(way.forward, "c.htm", way.name);
        expectNoStep(way.forward, "c.htm", way.name);
    }
}

TEST_F(BrowserKeysTest, F5_reloadsThePageShown_throughTheEvent) {
    ASSERT_TRUE(openPage(pageUrl("b.htm")));
    evaluate(QStringLiteral("window.velnorMark = 1; 1"));
    browserSurface()->setFocus();
    NavigationLog log;
    LoadWatcher loads(form().webBrowser->page());
    pressKey(Qt::Key_F5);
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(log.urls(), QStringList{pageUrl("b.htm")});
    EXPECT_EQ(evaluate(QStringLiteral("typeof window.velnorMark")).toString(), QStringLiteral("undefined"));
    EXPECT_EQ(fMain->LocationURL(), pageUrl("b.htm"));
}

TEST_F(BrowserKeysTest, historyStep_meetsTheRules_programLinkAndInternetRulesAct) {
    // What the history holds passed the rules when it was entered, or entered without a navigation
    // (an anchor); a step back onto it is a navigation of its own, and the rules decide afresh.
    const WebServer server;
    const QString web = server.url("web.htm");
    const struct {
        const char* name;
        QString entry;
        QString message;
        bool stopped; // the page shown stays
    } cases[] = {
        {"anchor with EXE", pageUrl("a.htm") + QStringLiteral("#EXEMPLE"),
         QStringLiteral("EROARE: ") + fMain->course().BaseFolder + QStringLiteral("/progs/a.htm#EXEMPLE nu exista!"),
         false},
        {"web page, now offline", web, QStringLiteral("EROARE: Conexiunea Internet nu este accesibila!"), true},
    };
    for (const auto& c : cases) {
        fMain->setInternetProbe([] { return true; });
        if (c.stopped) {
            LoadWatcher loads(form().webBrowser->page());
            fMain->NavigateTo(web);
            ASSERT_TRUE(loads.wait()) << c.name;
        } else {
            ASSERT_TRUE(openPage(pageUrl("a.htm")));
            evaluate(QStringLiteral("location.hash = 'EXEMPLE'; 1"));
        }
        ASSERT_TRUE(waitUntil([&] { return fMain->LocationURL() == c.entry; }, 5000)) << c.name;
        ASSERT_TRUE(openPage(pageUrl("b.htm"))) << c.name;
        fMain->setInternetProbe([] { return false; });

        NavigationLog log;
        BoxCloser boxes;
        LoadWatcher loads(form().webBrowser->page());
        browserSurface()->setFocus();
        pressKey(Qt::Key_Left, Qt::AltModifier);
        ASSERT_TRUE(boxes.wait()) << c.name;
        EXPECT_EQ(boxes.seen().first().text, c.message) << c.name;
        EXPECT_EQ(log.urls().value(0), c.entry) << c.name;
        if (c.stopped) {
            // Stopped: once the step is over, the page shown is still b.
            ASSERT_TRUE(waitUntil([&] { return !loads.results().isEmpty(); }, 10000)) << c.name;
            EXPECT_TRUE(waitUntil([] { return fMain->LocationURL() == pageUrl("b.htm"); }, 5000)) << c.name;
            EXPECT_EQ(evaluate(QStringLiteral("location.href")).toString(), pageUrl("b.htm")) << c.name;
        }
    }
    fMain->setInternetProbe(internetReachable);
}

TEST_F(BrowserKeysTest, historyStepToAWebPage_aNewLoadThatTheEventSees_notTheBackForwardCache) {
    // A page brought back from Chromium's back/forward cache would keep its script's state; the
    // step must be a load of its own, which the event sees.
    const WebServer server;
    const QString web = server.url("web.htm");
    fMain->setInternetProbe([] { return true; });
    ASSERT_TRUE(openPage(web));
    evaluate(QStringLiteral("window.velnorMark = 1; 1"));
    ASSERT_TRUE(openPage(pageUrl("b.htm")));

    NavigationLog log;
    LoadWatcher loads(form().webBrowser->page());
    browserSurface()->setFocus();
    pressKey(Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(loads.wait());
    EXPECT_EQ(loads.results(), QList<bool>{true});
    EXPECT_EQ(log.urls(), QStringList{web});
    EXPECT_EQ(fMain->LocationURL(), web);
    EXPECT_EQ(evaluate(QStringLiteral("typeof window.velnorMark")).toString(), QStringLiteral("undefined"));
    fMain->setInternetProbe(internetReachable);
}

TEST_F(BrowserKeysTest, zoomKeys_stepAsTheWheel_keptAcrossPages_resetTo100) {
    browserSurface()->setFocus();
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.1);
    pressKey(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.2);
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.3);
    pressKey(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.2);

    // The page itself is drawn at that size, and the next page too.
    ASSERT_TRUE(openPage(pageUrl("a.htm")));
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.2);
    EXPECT_TRUE(waitUntil(
        [] { return qAbs(evaluate(QStringLiteral("window.devicePixelRatio")).toDouble() - 1.2) < 0.01; }, 5000))
        << evaluate(QStringLiteral("window.devicePixelRatio")).toDouble();

    pressKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.0);
    ASSERT_TRUE(openPage(pageUrl("b.htm")));
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.0);
}

TEST_F(BrowserKeysTest, ctrlWheel_takesTheSameStep_keysGoOnFromIt) {
    const QPoint centre = browserSurface()->rect().center();
    QWheelEvent wheel(centre, browserSurface()->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(browserSurface(), &wheel);
    ASSERT_TRUE(waitUntil([] { return form().webBrowser->zoomFactor() > 1.0; }, 5000));
    EXPECT_NEAR(form().webBrowser->zoomFactor(), 1.1, 1e-6);
    browserSurface()->setFocus();
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.2);
    pressKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.0);
}

TEST_F(BrowserKeysTest, zoomKeys_stopAtTheEnginesLimits) {
    browserSurface()->setFocus();
    for (int i = 0; i < 60; ++i) {
        pressKey(Qt::Key_Plus, Qt::ControlModifier);
    }
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 5.0);
    for (int i = 0; i < 60; ++i) {
        pressKey(Qt::Key_Minus, Qt::ControlModifier);
    }
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 0.25);
    pressKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.0);
}

TEST_F(BrowserKeysTest, zoomKeys_inTheViewer_zoomItsText_notThePage) {
    form().pViewFile->setVisible(true);
    form().richViewFile->setPlainText(QStringLiteral("int main(void) { return 0; }\n"));
    form().richViewFile->setFocus();
    const int size = form().richViewFile->font().pixelSize();
    ASSERT_EQ(size, 12);
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(form().richViewFile->font().pixelSize(), 14);
    pressKey(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(form().richViewFile->font().pixelSize(), 13);
    EXPECT_DOUBLE_EQ(form().webBrowser->zoomFactor(), 1.0);
    pressKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(form().richViewFile->font().pixelSize(), 12);
}

// Each zoom step shows the level it reached for a moment, over the middle of what it zoomed (the
// page, or the viewer's text), read by a screen reader as a notification; it goes by itself.
TEST_F(BrowserKeysTest, zoomStep_levelShownOverWhatWasZoomed_goesByItself) {
    browserSurface()->setFocus();
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    auto* notice = fMain->findChild<ZoomNotice*>(QStringLiteral("zoomNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("120%"));
    const QRect browser(form().webBrowser->mapTo(fMain, QPoint()), form().webBrowser->size());
    EXPECT_TRUE(browser.contains(notice->geometry()));
    EXPECT_LE(std::abs(notice->geometry().center().x() - browser.center().x()), 1);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(notice);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::Notification);
    EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Marire 120%"));
    EXPECT_FALSE(notice->hasFocus());
    ASSERT_TRUE(waitForSignal(notice, &ZoomNotice::gone, 10000));
    EXPECT_FALSE(notice->isVisible());

    form().pViewFile->setVisible(true);
    form().richViewFile->setPlainText(QStringLiteral("int main(void) { return 0; }\n"));
    form().richViewFile->setFocus();
    pressKey(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(notice->text(), QStringLiteral("90%"));
    const QRect text(form().richViewFile->mapTo(fMain, QPoint()), form().richViewFile->size());
    EXPECT_TRUE(text.contains(notice->geometry()));
    pressKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(notice->text(), QStringLiteral("100%"));
    EXPECT_TRUE(form().richViewFile->hasFocus());
    ASSERT_TRUE(waitForSignal(notice, &ZoomNotice::gone, 10000));
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(BrowserKeysTest, ctrlP_opensOnePrintDialog_closedByTheTest) {
    browserSurface()->setFocus();
    pressKey(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(waitUntil([] { return openPrintDialog() != nullptr; }, 10000));
    QPrintDialog* dialog = openPrintDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tiparire"));
    // Asked again while it is open: no second dialog.
    pressKey(Qt::Key_P, Qt::ControlModifier);
    fMain->printShown();
    int open = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        open += qobject_cast<QPrintDialog*>(widget) != nullptr && widget->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(open, 1);
    dialog->reject();
    EXPECT_TRUE(waitUntil([] { return openPrintDialog() == nullptr; }, 5000));
}

// Prints what is shown to a PDF file through the dialog, as a person without printers does.
TEST_F(BrowserKeysTest, ctrlP_toPdfFile_pageAndViewerText_nonEmptyPdf) {
    QTemporaryDir out;
    for (const bool viewer : {false, true}) {
        // No window manager gives the window back its focus once the dialog has gone.
        fMain->activateWindow();
        ASSERT_TRUE(waitForActive(fMain));
        form().pViewFile->setVisible(viewer);
        if (viewer) {
            form().richViewFile->setPlainText(QStringLiteral("int main(void) { return 0; }\n"));
            form().richViewFile->setFocus();
        } else {
            browserSurface()->setFocus();
        }
        const QString file = out.filePath(viewer ? QStringLiteral("viewer.pdf") : QStringLiteral("page.pdf"));
        // A page goes to a file through Qt WebEngine's own PDF output.
        QSignalSpy pagePrinted(form().webBrowser, &QWebEngineView::pdfPrintingFinished);
        pressKey(Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(waitUntil([] { return openPrintDialog() != nullptr; }, 10000)) << viewer;
        QPrintDialog* dialog = openPrintDialog();
        auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_NE(fileName, nullptr);
        ASSERT_TRUE(fileName->isEnabled()) << "no PDF file among the printers";
        fileName->setText(file);
        dialog->accept();
        ASSERT_TRUE(waitUntil(
            [&] {
                QFile pdf(file);
                return pdf.open(QIODevice::ReadOnly) && pdf.size() > 100 && pdf.read(5) == "%PDF-";
            },
            20000))
            << viewer;
        if (!viewer) {
            ASSERT_TRUE(!pagePrinted.isEmpty() || pagePrinted.wait(20000));
            EXPECT_EQ(pagePrinted.first().at(0).toString(), file);
            EXPECT_EQ(pagePrinted.first().at(1).toBool(), true);
        }
    }
}
