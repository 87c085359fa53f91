#include "window/pagemenu.h"

#include "browser/webpage.h"

#include <QAction>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace velnor::PageMenu {

namespace {

using Request = QWebEngineContextMenuRequest;

// An entry that triggers one of the page's own actions, for the student.
void addPageAction(QMenu* menu, WebPage* page, const char* text, QWebEnginePage::WebAction action, bool enabled) {
    QAction* entry = menu->addAction(QString::fromLatin1(text));
    entry->setEnabled(enabled);
    QObject::connect(entry, &QAction::triggered, page, [page, action] { page->triggerForStudent(action); });
}

} // namespace

QMenu* create(QWebEngineView* view, WebPage* page, const Extras& extras) {
    const Request* request = view->lastContextMenuRequest();
    auto* menu = new QMenu(view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (request != nullptr && !request->linkUrl().isEmpty()) {
        // Opened here as the program opens a page, so the link meets the link rules first.
        addPageAction(menu, page, "Deschide legatura", QWebEnginePage::OpenLinkInThisWindow, true);
        addPageAction(menu, page, "Copiaza adresa legaturii", QWebEnginePage::CopyLinkToClipboard, true);
        menu->addSeparator();
    }
    const Request::EditFlags edit = request != nullptr ? request->editFlags() : Request::EditFlags();
    if (extras.back) {
        QAction* back = menu->addAction(QStringLiteral("Inapoi"));
        back->setEnabled(extras.canGoBack);
        QObject::connect(back, &QAction::triggered, view, extras.back);
    } else {
        addPageAction(menu, page, "Inapoi", QWebEnginePage::Back, page->action(QWebEnginePage::Back)->isEnabled());
    }
    addPageAction(menu, page, "Inainte", QWebEnginePage::Forward, page->action(QWebEnginePage::Forward)->isEnabled());
    addPageAction(menu, page, "Reincarca", QWebEnginePage::Reload, true);
    menu->addSeparator();
    addPageAction(menu, page, "Copiaza", QWebEnginePage::Copy, edit.testFlag(Request::CanCopy));
    addPageAction(menu, page, "Selecteaza tot", QWebEnginePage::SelectAll, edit.testFlag(Request::CanSelectAll));
    menu->addSeparator();
    QObject::connect(menu->addAction(QStringLiteral("Cauta in pagina...")), &QAction::triggered, view, extras.find);
    QAction* print = menu->addAction(QStringLiteral("Tipareste..."));
    print->setEnabled(extras.canPrint);
    QObject::connect(print, &QAction::triggered, view, extras.print);
    if (extras.more) {
        extras.more(menu);
    }
    return menu;
}

} // namespace velnor::PageMenu
