#pragma once

// Helpers of the browser's key, menu and print tests: a course of three linked pages in the real
// window, a note of what the before-navigation event sees, and the dialogs and menus those open.

#include "gui/guitest.h"
#include "links/linkrules.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QMenu;
class QPrintDialog;

namespace velnor::guitest {

// A course whose home page links to a.htm, which links to b.htm, which links to c.htm.
std::unique_ptr<CourseFolder> makeBrowserCourse();

// The widget that fMain's browser shows its pages in, where the mouse and the keys go to the page.
QWidget* browserSurface();

// Runs a script in the page fMain shows and waits for its result.
QVariant evaluate(const QString& script);

// Clicks a link of the page fMain shows (by its id) with a mouse button, as the student does.
void clickLink(const char* id, Qt::MouseButton button = Qt::LeftButton);

// The URL of a file of the course the window is open on.
QString courseUrl(const QString& relative);

// Notes every target URL the before-navigation event sees from its construction on, then lets the
// window's own handler decide as always.
class NavigationLog final {
public:
    NavigationLog();
    ~NavigationLog();
    NavigationLog(const NavigationLog&) = delete;
    NavigationLog& operator=(const NavigationLog&) = delete;

    QStringList urls() const { return m_urls; }
    // Who caused each, in the same order.
    QList<NavigationCause> causes() const { return m_causes; }

private:
    QStringList m_urls;
    QList<NavigationCause> m_causes;
};

// Loads a URL as the program does and waits until the page shows it; false otherwise.
bool openPage(const QString& url);

// The print dialog open now, if any.
QPrintDialog* openPrintDialog();

// Waits for the context menu that a right click at a point of the page opens; null on timeout.
QMenu* pageMenuAt(QPoint point);

// A menu's entries: their texts, "-" for a separator; and which of them can act.
QStringList entryTexts(const QMenu* menu);
QStringList enabledEntries(const QMenu* menu);

} // namespace velnor::guitest
