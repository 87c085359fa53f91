#pragma once

#include <QObject>

class QListWidget;
class QWebEngineView;

namespace velnor {

class Announcer;
class BrowserPane;
class FindController;
class FocusRegions;
class SearchPanel;

// What a screen reader is told of the changes it would not see by the focus alone: a page loaded,
// the page region reached by F6, the find bar's count, a search's end, the program's message in a
// page's place. (The viewer's text names its file as its description when it takes the focus.)
class Announcements final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Announcements)

public:
    struct Parts {
        QWidget* window;
        QWebEngineView* webBrowser;
        QListWidget* ListBox;
        BrowserPane* browser;
        FocusRegions* regions;
        FindController* find;
        SearchPanel* searchPanel;
    };
    explicit Announcements(Parts parts);

private:
    Parts m_parts;
    Announcer* m_announcer;
};

} // namespace velnor
