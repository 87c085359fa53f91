#include "window/hitopener.h"

#include "core/filereasons.h"
#include "core/folders.h"
#include "search/hitlist.h"
#include "viewer/codeview.h"
#include "viewer/fileviewer.h"
#include "window/backtohits.h"
#include "window/browserpane.h"
#include "window/filenamelabel.h"
#include "window/findcontroller.h"
#include "window/messagebox.h"
#include "window/panel.h"
#include "window/runcontroller.h"
#include "window/searchpanel.h"

#include <QUrl>
#include <QWebEngineView>
#include <utility>

namespace velnor {

namespace {

// The URL of a listed page; a name that is not valid UTF-8 keeps its own bytes.
QString pageUrl(const QByteArray& rawPath) {
    return fileUrl(pathFromBytes(rawPath)).toString(QUrl::FullyEncoded);
}

} // namespace

HitOpener::HitOpener(Parts parts, QObject* parent) : QObject(parent), m_parts(std::move(parts)) {}

// Opens the selected hit: a page in the browser, any other file as text in the viewer. Nothing
// happens without a selected hit. A file that can no longer be read (gone, replaced by something
// that is not a file or by a link out of the course, no permission) is named in a box, and the
// search panel stays. The file shown is the one opened and judged here: minutes may have passed
// since the search listed it.
void HitOpener::openSelected() {
    QByteArray path;
    bool page = false;
    if (!m_parts.searchPanel->selectedHit(&path, &page)) {
        return;
    }
    int fd = -1;
    if (!page) {
        QString why;
        fd = openCourseFile(m_parts.courseFolder(), path, &why);
        if (fd < 0) {
            showMessageBox(QMessageBox::Warning, unreadableHitText(shownName(path), why));
            return;
        }
    }
    if (page) {
        m_parts.pViewFile->setVisible(true);
        m_parts.pXSearch->setVisible(false);
        m_parts.run->textLeaving();
        m_parts.viewer->clear();
        m_parts.pViewFile->setVisible(false);
        m_parts.run->viewerClosed();
        m_parts.find->markOpenedHit(m_parts.searchPanel->hitWord(), true);
        m_parts.backToHits->hitOpened(QUrl(pageUrl(path)));
        m_parts.browser->load(pageUrl(path));
        // The list that held the focus is hidden: the student reads on in the page.
        m_parts.browser->takeFocus();
        return;
    }
    openInViewer(fd, path, false);
    m_parts.find->markOpenedHit(m_parts.searchPanel->hitWord(), false);
}

void HitOpener::openInViewer(int fd, const QByteArray& path, bool fromPage) {
    m_viewerFromPage = fromPage;
    m_parts.pViewFile->setVisible(true);
    m_parts.pXSearch->setVisible(false);
    m_parts.run->textLeaving();
    m_parts.run->fileOpened(path, fd);
    // Emptied, then filled: a large file is read off the window's thread and shows as it comes.
    m_parts.viewer->open(fd, path);
    showViewerName(path);
    if (fromPage) {
        m_parts.richViewFile->setFocus(Qt::OtherFocusReason);
    }
}

// The viewer names its file by its path below the course folder, above the text and to a screen
// reader that reaches the text.
void HitOpener::showViewerName(const QByteArray& path) {
    const QString name =
        path.isEmpty() ? QString() : shownName(pathBelow(path, bytesOfPath(m_parts.course->BaseFolder)));
    m_parts.viewerName->setName(name);
    m_parts.richViewFile->setAccessibleDescription(m_parts.viewerName->accessibleName());
}

// Back to the search panel, its list, selection and word as they were. The viewer's text goes: a
// fill under way stops, and a large file's text is not kept for nothing. The focus goes back to
// the list, on the item that was opened.
void HitOpener::closeViewer() {
    m_parts.pViewFile->setVisible(false);
    // A source a lesson opened closes back to the lesson.
    m_parts.pXSearch->setVisible(!std::exchange(m_viewerFromPage, false));
    m_parts.run->textLeaving();
    m_parts.viewer->clear();
    m_parts.run->viewerClosed();
    showViewerName(QByteArray());
    if (m_parts.pXSearch->isVisible()) {
        m_parts.searchPanel->focusList();
    } else {
        m_parts.webBrowser->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace velnor
