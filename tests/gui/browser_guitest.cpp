/*
 * Builds the small course that browser tests run on and drives the main window's web view for
 * them. Scripts, clicks and page loads go to the view behind form(), so the window must exist
 * before these helpers are called. Navigation can be recorded on its way to the window's own
 * handler, and menus and print dialogs are found among the application's live widgets.
 */
#include "gui/browser_guitest.h"

#include "browser/webpage.h"
#include "core/folders.h"
#include "window/tfmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPrintDialog>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace velnor::guitest {

// The pages form a chain, txHome to a to b to c, each link having the id "next", so one id walks
// forward; c has no link and ends it.
std::unique_ptr<CourseFolder> makeBrowserCourse() {
    auto course = std::make_unique<CourseFolder>(QStringLiteral("curs"));
    course->writeStartPages();
    course->writePage(QStringLiteral("info/txHome.htm"), QStringLiteral("txHome.htm"),
                      QStringLiteral("<a id=\"next\" href=\"a.htm\">A</a>"));
    course->writePage(QStringLiteral("info/a.htm"), QStringLiteral("A"),
                      QStringLiteral("<a id=\"next\" href=\"b.htm\">B</a>"));
    course->writePage(QStringLiteral("info/b.htm"), QStringLiteral("B"),
                      QStringLiteral("<a id=\"next\" href=\"c.htm\">C</a>"));
    course->writePage(QStringLiteral("info/c.htm"), QStringLiteral("C"), QStringLiteral("<p>sfarsit</p>"));
    return course;
}

// The web view draws and takes input in a child widget, its focus proxy; mouse events sent to the
// view itself would not reach the page.
QWidget* browserSurface() {
    return form().webBrowser->focusProxy() != nullptr ? form().webBrowser->focusProxy() : form().webBrowser;
}

QVariant evaluate(const QString& script) {
    return evaluate(form().webBrowser->page(), script);
}

void clickLink(const char* id, Qt::MouseButton button) {
    clickElement(form().webBrowser, QLatin1String(id), button);
}

QString courseUrl(const QString& relative) {
    return fileUrl(fMain->course().BaseFolder + QLatin1Char('/') + relative).toString(QUrl::FullyEncoded);
}

NavigationLog::NavigationLog() {
    static_cast<WebPage*>(form().webBrowser->page())
        ->setBeforeNavigate([this](const QUrl& url, NavigationCause cause, const QUrl& initiator, bool& cancel) {
            // Logged before the window decides, so a cancelled navigation is recorded too; an
            // address and its cause share one index.
            m_urls.append(url.toString(QUrl::FullyEncoded));
            m_causes.append(cause);
            fMain->webBrowserBeforeNavigate2(url.toString(QUrl::FullyEncoded), cause,
                                             initiator.toString(QUrl::FullyEncoded), cancel);
        });
}

// Puts back a handler that only forwards: the recording one captures this object and must not
// outlive it.
NavigationLog::~NavigationLog() {
    static_cast<WebPage*>(form().webBrowser->page())
        ->setBeforeNavigate([](const QUrl& url, NavigationCause cause, const QUrl& initiator, bool& cancel) {
            fMain->webBrowserBeforeNavigate2(url.toString(QUrl::FullyEncoded), cause,
                                             initiator.toString(QUrl::FullyEncoded), cancel);
        });
}

bool openPage(const QString& url) {
    return loadPage(url);
}

QPrintDialog* openPrintDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QPrintDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

// The menu opens some time after the click, so the active popup is polled for up to 10 seconds;
// nullptr means none became visible.
QMenu* pageMenuAt(QPoint point) {
    clickMouse(browserSurface(), point, Qt::RightButton);
    QMenu* menu = nullptr;
    const bool shown = waitUntil(
        [&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu != nullptr && menu->isVisible();
        },
        10000);
    return shown ? menu : nullptr;
}

QStringList entryTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Separators stay as "-", so a comparison also checks the grouping.
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

QStringList enabledEntries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled()) {
            texts.append(action->text());
        }
    }
    return texts;
}

} // namespace velnor::guitest
