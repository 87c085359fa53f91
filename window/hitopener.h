#pragma once

#include "core/course.h"
#include "core/heldfolder.h"

#include <QByteArray>
#include <QObject>
#include <functional>

class QWebEngineView;

namespace velnor {

class BackToHits;
class BrowserPane;
class CodeView;
class FileNameLabel;
class FileViewer;
class FindController;
class Panel;
class RunController;
class SearchPanel;

// Opens what the search found and what a lesson asks to edit: a page hit in the browser, any other
// file as text in the viewer, and closes the viewer back to where it was opened from (the search
// panel, or the lesson).
class HitOpener final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HitOpener)

public:
    struct Parts {
        const Course* course;
        std::function<const HeldFolder&()> courseFolder;
        Panel* pViewFile;
        Panel* pXSearch;
        CodeView* richViewFile;
        QWebEngineView* webBrowser;
        FileViewer* viewer;
        FileNameLabel* viewerName;
        RunController* run;
        FindController* find;
        SearchPanel* searchPanel;
        BrowserPane* browser;
        BackToHits* backToHits;
    };
    HitOpener(Parts parts, QObject* parent);

    // The selected hit, as btnOpenSelFileClick opens it; nothing without one.
    void openSelected();
    // Shows a file of the course, opened as fd (the viewer's from now on), in the viewer; fromPage: a
    // lesson's "Editeaza si ruleaza", whose viewer closes back to the page, not to the search panel.
    void openInViewer(int fd, const QByteArray& path, bool fromPage);
    // The viewer closed, as both "Inchide" buttons close it.
    void closeViewer();

private:
    void showViewerName(const QByteArray& path);

    Parts m_parts;
    bool m_viewerFromPage = false;
};

} // namespace velnor
