#include "window/announcements.h"

#include "search/hitlist.h"
#include "window/announcer.h"
#include "window/browserpane.h"
#include "window/findcontroller.h"
#include "window/focusregions.h"
#include "window/messagepage.h"
#include "window/searchpanel.h"

#include <QAccessible>
#include <QListWidget>
#include <QWebEngineView>

namespace velnor {

namespace {

// What a screen reader names a widget (a painted control by its caption).
QString accessibleNameOf(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// "Sectiunile cursului: Tutorial": the nearest named container of a control, and the control.
QString regionNamed(QWidget* control) {
    for (QWidget* region = control->parentWidget(); region != nullptr; region = region->parentWidget()) {
        const QString name = accessibleNameOf(region);
        if (!name.isEmpty() && !region->isWindow()) {
            return QStringLiteral("%1: %2").arg(name, accessibleNameOf(control));
        }
    }
    return accessibleNameOf(control);
}

// A text's lines as one spoken line, each line that ends without a stop given one, so that a title
// is not read into the line after it.
QString spokenLines(const QString& text) {
    QStringList spoken;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        QString each = line.simplified();
        if (each.isEmpty()) {
            continue;
        }
        if (!QStringLiteral(".:!?").contains(each.back())) {
            each += QLatin1Char('.');
        }
        spoken << each;
    }
    return spoken.join(QLatin1Char(' '));
}

} // namespace

Announcements::Announcements(Parts parts)
    : QObject(parts.window), m_parts(parts), m_announcer(new Announcer(parts.window)) {
    QWebEngineView* view = m_parts.webBrowser;
    BrowserPane* browser = m_parts.browser;
    // The page's title once it has loaded (the program's message says its own, below).
    connect(view, &QWebEngineView::loadFinished, this, [this, view, browser](bool ok) {
        if (ok && !browser->messagePage()->isVisible()) {
            m_announcer->say(view->title());
        }
    });
    // The focus inside the page is not followed by a screen reader: reaching the page, the region
    // says its name and the page's; leaving it, the reader still stands where it was before (a
    // control it says nothing of again, or an object of a page gone), so the region reached says
    // its name and its control's.
    connect(m_parts.regions, &FocusRegions::reached, this, [this, view](QWidget* from, QWidget* target) {
        const auto inPage = [view](const QWidget* w) { return w != nullptr && (w == view || view->isAncestorOf(w)); };
        if (target == view) {
            m_announcer->say(QStringLiteral("%1: %2").arg(view->accessibleName(), view->title()));
        } else if (inPage(from)) {
            m_announcer->say(regionNamed(target));
        }
    });
    connect(m_parts.find, &FindController::countShown, m_announcer, &Announcer::say);
    // How many files hold the word, or the no-documents line (which the list reads itself when it
    // has the focus on it); a list emptied says nothing.
    connect(m_parts.searchPanel, &SearchPanel::finished, this, [this] {
        const int files = m_parts.searchPanel->hitCount();
        QListWidget* list = m_parts.ListBox;
        if (files > 0) {
            m_announcer->say(hitCountText(files));
        } else if (list->count() == 1 && !list->hasFocus()) {
            m_announcer->say(list->item(0)->text());
        }
    });
    MessagePage* message = browser->messagePage();
    m_announcer->sayWhenShown(message, [message] {
        return QStringLiteral("%1: %2").arg(message->accessibleName(), spokenLines(message->toPlainText()));
    });
}

} // namespace velnor
