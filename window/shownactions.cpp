#include "window/shownactions.h"

#include "browser/webpage.h"
#include "browser/zoomsteps.h"
#include "core/folders.h"
#include "search/hitlist.h"
#include "viewer/codeview.h"
#include "viewer/fileviewer.h"
#include "window/backtohits.h"
#include "window/browserpane.h"
#include "window/pagemenu.h"
#include "window/panel.h"
#include "window/printrunner.h"
#include "window/searchpanel.h"
#include "window/zoomnotice.h"

#include <QMenu>
#include <QWebEngineView>

namespace velnor {

ShownActions::ShownActions(Parts parts)
    : QObject(parts.window), m_parts(std::move(parts)), m_printRunner(new PrintRunner(m_parts.window)),
      m_zoomNotice(new ZoomNotice(m_parts.window)) {
    QWebEngineView* view = m_parts.webBrowser;
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &ShownActions::pageMenu);
    // A page may ask for the print dialog itself (window.print()): only while it is shown; after the
    // student's own click (a lesson's print button) always, by itself once per document, so that a
    // page asking again and again cannot keep the dialog coming back.
    connect(view, &QWebEngineView::printRequested, this, [this] {
        m_parts.browser->page()->printWhenAllowed([this] {
            if (!m_parts.pXSearch->isVisible() && !m_parts.pViewFile->isVisible()) {
                m_printRunner->printPage(m_parts.webBrowser);
            }
        });
    });
}

void ShownActions::act(BrowserKeys::Action action) {
    WebPage* page = m_parts.browser->page();
    if (page == nullptr) {
        return; // nothing shown yet
    }
    switch (action) {
    case BrowserKeys::Action::Back:
        // From the program's message, back to the page under it; after a page hit, back to the
        // list of hits first.
        if (m_parts.browser->backFromMessage()) {
            return;
        }
        // After a page hit, back to the list of hits first.
        switch (m_parts.backToHits->back(page->shownUrl(), m_parts.pXSearch->isVisible())) {
        case BackToHits::Step::ShowList:
            m_parts.pXSearch->setVisible(true);
            m_parts.searchPanel->focusList();
            return;
        case BackToHits::Step::HideListThenBack:
            m_parts.pXSearch->setVisible(false);
            break;
        case BackToHits::Step::Back:
            break;
        }
        page->triggerForStudent(QWebEnginePage::Back);
        break;
    case BrowserKeys::Action::Forward:
        page->triggerForStudent(QWebEnginePage::Forward);
        break;
    case BrowserKeys::Action::Reload:
        page->triggerForStudent(QWebEnginePage::Reload);
        break;
    case BrowserKeys::Action::ZoomIn:
        zoom(&ZoomSteps::zoomIn);
        break;
    case BrowserKeys::Action::ZoomOut:
        zoom(&ZoomSteps::zoomOut);
        break;
    case BrowserKeys::Action::ZoomReset:
        zoom([](double) { return ZoomSteps::Normal; });
        break;
    case BrowserKeys::Action::Print:
        print();
        break;
    }
}

// A step zooms what is shown, and a notice tells the level reached.
void ShownActions::zoom(double (*step)(double factor)) {
    if (m_parts.pViewFile->isVisible()) {
        m_parts.viewer->setZoom(step(m_parts.viewer->zoom()));
        m_zoomNotice->showLevel(m_parts.viewer->zoom(), m_parts.richViewFile);
    } else {
        QWebEngineView* view = m_parts.webBrowser;
        view->setZoomFactor(step(view->zoomFactor()));
        m_zoomNotice->showLevel(view->zoomFactor(), view);
    }
}

void ShownActions::print() {
    if (m_parts.pViewFile->isVisible()) {
        // A listing is headed by the file's path below the course folder, as the course names it.
        m_printRunner->printText(m_parts.richViewFile, m_parts.viewer->fill(),
                                 pathBelow(m_parts.viewer->path(), bytesOfPath(m_parts.course->BaseFolder)));
    } else if (!m_parts.pXSearch->isVisible()) {
        m_printRunner->printPage(m_parts.webBrowser);
    }
}

void ShownActions::pageMenu(const QPoint& pos) {
    WebPage* page = m_parts.browser->page();
    if (page == nullptr) {
        return;
    }
    PageMenu::Extras extras;
    // "Inapoi" as Alt+Left: back to the list of hits first, after a page hit.
    extras.back = [this] { act(BrowserKeys::Action::Back); };
    extras.canGoBack = page->action(QWebEnginePage::Back)->isEnabled() ||
                       m_parts.backToHits->showsList(page->shownUrl(), m_parts.pXSearch->isVisible());
    extras.find = m_parts.showFindBar;
    extras.print = [this] { print(); };
    extras.canPrint = !m_printRunner->busy();
    extras.more = m_more;
    PageMenu::create(m_parts.webBrowser, page, extras)->popup(m_parts.webBrowser->mapToGlobal(pos));
}

} // namespace velnor
