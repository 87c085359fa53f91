#pragma once

#include "core/course.h"
#include "window/browserkeys.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QMenu;
class QWebEngineView;
class QWidget;

namespace velnor {

class BackToHits;
class BrowserPane;
class CodeView;
class FileViewer;
class Panel;
class PrintRunner;
class SearchPanel;
class ZoomNotice;

// What the browser's keys and menu do to what is shown, the page or the viewer's text: back (to
// the list of hits first, after a page hit), forward, reload, zoom with its passing notice, and
// printing, the page's own print() included.
class ShownActions final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShownActions)

public:
    struct Parts {
        QWidget* window;
        const Course* course;
        Panel* pXSearch;
        Panel* pViewFile;
        QWebEngineView* webBrowser;
        CodeView* richViewFile;
        FileViewer* viewer;
        SearchPanel* searchPanel;
        BrowserPane* browser;
        BackToHits* backToHits;
        std::function<void()> showFindBar;
    };
    explicit ShownActions(Parts parts);

    // A key's action on what is shown.
    void act(BrowserKeys::Action action);
    // The page's menu at a point of webBrowser.
    void pageMenu(const QPoint& pos);
    // Prints what is shown through the print dialog; nothing while the search panel covers the page.
    void print();
    // Entries the page's menu adds at its end (the student's place: bookmarks, dark reading, forget).
    void setMoreEntries(std::function<void(QMenu*)> more) { m_more = std::move(more); }

private:
    // The page's zoom, or the viewer's while it is shown, to step(the factor now).
    void zoom(double (*step)(double factor));

    Parts m_parts;
    PrintRunner* m_printRunner;
    ZoomNotice* m_zoomNotice;
    std::function<void(QMenu*)> m_more;
};

} // namespace velnor
