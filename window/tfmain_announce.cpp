// What a screen reader is told of the changes it would not see by the focus alone: a page loaded,
// the page region reached by F6, the find bar's count, a search's end, the program's message in a
// page's place. (The viewer's text names its file as its description when it takes the focus.)
#include "search/hitlist.h"
#include "window/announcer.h"
#include "window/browserpane.h"
#include "window/findcontroller.h"
#include "window/focusregions.h"
#include "window/messagepage.h"
#include "window/searchpanel.h"
#include "window/tfmain.h"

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

} // namespace

void TfMain::bindAnnouncements() {
    m_announcer = new Announcer(this);
    // The page's title once it has loaded (the program's message says its own, below).
    connect(webBrowser, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok && !m_browser->messagePage()->isVisible()) {
            m_announcer->say(webBrowser->title());
        }
    });
    // The focus inside the page is not followed by a screen reader: reaching the page, the region
    // says its name and the page's; leaving it, the reader still stands where it was before (a
    // control it says nothing of again, or an object of a page gone), so the region reached says
    // its name and its control's.
    connect(m_regions, &FocusRegions::reached, this, [this](QWidget* from, QWidget* target) {
        const auto inPage = [this](const QWidget* w) {
            return w != nullptr && (w == webBrowser || webBrowser->isAncestorOf(w));
        };
        if (target == webBrowser) {
            m_announcer->say(QStringLiteral("%1: %2").arg(webBrowser->accessibleName(), webBrowser->title()));
        } else if (inPage(from)) {
            m_announcer->say(regionNamed(target));
        }
    });
    connect(m_find, &FindController::countShown, m_announcer, &Announcer::say);
    // How many files hold the word, or the no-documents line (which the list reads itself when it
    // has the focus on it); a list emptied says nothing.
    connect(m_searchPanel, &SearchPanel::finished, this, [this] {
        const int files = m_searchPanel->hitCount();
        if (files > 0) {
            m_announcer->say(hitCountText(files));
        } else if (ListBox->count() == 1 && !ListBox->hasFocus()) {
            m_announcer->say(ListBox->item(0)->text());
        }
    });
    MessagePage* message = m_browser->messagePage();
    m_announcer->sayWhenShown(message, [message] {
        return QStringLiteral("%1: %2").arg(message->accessibleName(), message->toPlainText().simplified());
    });
}

} // namespace velnor
