#include "window/windowfocus.h"

#include "browser/webpage.h"
#include "viewer/codeview.h"
#include "window/browserpane.h"
#include "window/findcontroller.h"
#include "window/focusregions.h"
#include "window/messagepage.h"
#include "window/pagedialogs.h"
#include "window/panel.h"
#include "window/readingview.h"
#include "window/runcontroller.h"
#include "window/runmessages.h"
#include "window/sectionmenu.h"
#include "window/studentplace.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWebEngineView>

namespace velnor {

WindowFocus::WindowFocus(Parts parts) : QObject(parts.window), m_parts(std::move(parts)) {
    bindRegions();
    orderTabStops();
    // The browser's tab stop is a widget it makes when it first shows a page.
    m_parts.controls.webBrowser->installEventFilter(this);
}

bool WindowFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_parts.controls.webBrowser && event->type() == QEvent::ChildAdded) {
        // The browser makes the new widget its focus proxy once it has added it.
        QMetaObject::invokeMethod(this, &WindowFocus::orderTabStops, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void WindowFocus::bindRegions() {
    const auto inside = [](QWidget* container) {
        return [container](const QWidget* w) { return container->isAncestorOf(w); };
    };
    m_regions = new FocusRegions(
        m_parts.window,
        {
            // The menu: its current item, the focus marked from now on.
            {[this] { return static_cast<QWidget*>(m_parts.menu->currentItem()); }, inside(m_parts.controls.Panel4),
             [this](QWidget*) { m_parts.menu->focusMenu(); }},
            // The page's text, while the reading view shows it.
            {[this] { return m_parts.readingView->focusTarget(); },
             [this](const QWidget* w) { return w == m_parts.readingView || m_parts.readingView->isAncestorOf(w); },
             nullptr},
            // What the content area shows: the viewer, the search panel's list (its box while
            // the list is empty), the program's message or the page.
            {[this]() -> QWidget* {
                 if (m_parts.controls.pViewFile->isVisible()) {
                     return m_parts.controls.richViewFile;
                 }
                 if (m_parts.controls.pXSearch->isVisible()) {
                     return m_parts.controls.ListBox->count() > 0 ? static_cast<QWidget*>(m_parts.controls.ListBox)
                                                                  : m_parts.controls.eSearchedWorld;
                 }
                 if (m_parts.browser->messagePage()->isVisible()) {
                     return m_parts.browser->messagePage();
                 }
                 return m_parts.browser->page() != nullptr ? m_parts.controls.webBrowser : nullptr;
             },
             [this](const QWidget* w) {
                 return (m_parts.controls.Panel11->isAncestorOf(w) || m_parts.controls.pViewFile->isAncestorOf(w)) &&
                        !m_parts.pageDialogs->noticeHolds(w);
             },
             nullptr},
            // The compiler's messages over the viewer's text, while they show.
            {[this] { return m_parts.run->focusTarget(); },
             [this](const QWidget* w) { return m_parts.run->messages()->isAncestorOf(w); }, nullptr},
            // The find bar, or else a page's notice, or else the program's.
            {[this] {
                 QWidget* bar = m_parts.find->barFocusTarget();
                 bar = bar != nullptr ? bar : m_parts.pageDialogs->noticeFocusTarget();
                 return bar != nullptr || m_place == nullptr ? bar : m_place->noticeFocusTarget();
             },
             [this](const QWidget* w) {
                 return m_parts.find->barHolds(w) || m_parts.pageDialogs->noticeHolds(w) ||
                        (m_place != nullptr && m_place->noticeHolds(w));
             },
             nullptr},
        });
}

void WindowFocus::orderTabStops() {
    const FormWidgets& c = m_parts.controls;
    // The window's tab stops in the layout's tab order; hidden ones are passed over. The browser
    // takes the focus through the widget it shows its pages in, once it has one.
    QWidget* browserStop = c.webBrowser->focusProxy() != nullptr ? c.webBrowser->focusProxy() : c.webBrowser;
    // The menu's items side by side, top to bottom: whichever holds the menu's one stop (pHome at
    // start), Tab leaves it for the browser and Shift+Tab from the browser comes back to it.
    QWidget* previous = nullptr;
    for (Panel* item : m_parts.menu->items()) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, item);
        }
        previous = item;
    }
    QWidget::setTabOrder(previous, browserStop);
    QWidget::setTabOrder(browserStop, c.ListBox);
    QWidget::setTabOrder(c.ListBox, c.eSearchedWorld);
    QWidget::setTabOrder(c.eSearchedWorld, c.btnSearch);
    QWidget::setTabOrder(c.btnSearch, c.richViewFile);
}

} // namespace velnor
