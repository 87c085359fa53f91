#pragma once

#include <functional>

class QMenu;
class QWebEngineView;

namespace velnor {
class WebPage;
}

namespace velnor {

// The context menu of the browser's pages, in Romanian, over Qt WebEngine's own actions.
namespace PageMenu {

// What the page's menu offers beyond the page's own actions.
struct Extras {
    // "Inapoi", when the window decides where it goes (back to the list of hits first), and
    // whether it can go anywhere; unset: the page's own Back.
    std::function<void()> back;
    bool canGoBack = false;
    std::function<void()> find;  // "Cauta in pagina..."
    std::function<void()> print; // "Tipareste..."
    bool canPrint = true;
    // Adds the entries of the student's own place at the menu's end, when set.
    std::function<void(QMenu*)> more;
};

// The menu for the last context-menu request of view, which shows page: "Deschide legatura" and
// "Copiaza adresa legaturii" over a link, then "Inapoi", "Inainte", "Reincarca", "Copiaza",
// "Selecteaza tot", "Cauta in pagina..." and "Tipareste...". Each entry is greyed out when it cannot
// act. Nothing opens another window, saves a file or shows the page's source. The caller shows the
// menu; it deletes itself once closed.
QMenu* create(QWebEngineView* view, WebPage* page, const Extras& extras);

} // namespace PageMenu

} // namespace velnor
