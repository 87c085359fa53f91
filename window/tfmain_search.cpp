#include "core/filereasons.h"
#include "core/folders.h"
#include "search/hitlist.h"
#include "viewer/fileviewer.h"
#include "window/browserpane.h"
#include "window/filenamelabel.h"
#include "window/findcontroller.h"
#include "window/hitcount.h"
#include "window/messagebox.h"
#include "window/runcontroller.h"
#include "window/searchoptions.h"
#include "window/searchpanel.h"
#include "window/tfmain.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <QWebEngineView>
#include <QWindow>
#include <utility>

namespace velnor {

namespace {

// The URL of a listed page; a name that is not valid UTF-8 keeps its own bytes.
QString pageUrl(const QByteArray& rawPath) {
    return fileUrl(pathFromBytes(rawPath)).toString(QUrl::FullyEncoded);
}

} // namespace

// Searches every course file below BaseFolder for the word in eSearchedWorld and lists the files
// that hold it, in the order of the walk, or the one line that says none does. The search runs on a
// thread of its own and the list fills once it is over; meanwhile the search panel shows the
// hourglass and the window answers as usual. Esc, a menu item or closing the window stops it, and
// the list stays empty; a new search takes its place. No panel is shown or hidden here.
void TfMain::btnSearchClick() {
    const QByteArray root = bytesOfPath(m_course.BaseFolder);
    if (!eSearchedWorld->text().isEmpty()) {
        // Read as "no file holds the word", an unreadable course folder would tell a lie.
        const QString why = unreadableFolderReason(root.isEmpty() ? QByteArray("/") : root);
        if (!why.isEmpty()) {
            m_searchPanel->clear();
            showMessageBox(QMessageBox::Warning, unreadableCourseText(displayText(root), why));
            return;
        }
    }
    m_searchPanel->search(root, m_courseFolder);
}

bool TfMain::searchWatch(QObject* watched, QEvent* event) {
    if (watched != windowHandle() || event->type() != QEvent::KeyPress || !isSearching() ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) {
        return false;
    }
    stopSearch();
    return true;
}

bool TfMain::isSearching() const {
    return m_searchPanel->isSearching();
}

void TfMain::stopSearch() {
    m_searchPanel->stop();
}

void TfMain::setSearchedWord(const QByteArray& word) {
    m_searchPanel->setWord(word);
}

QByteArray TfMain::searchedWord() const {
    return m_searchPanel->word();
}

// Opens the selected hit: a page in the browser, any other file as text in the viewer. Nothing
// happens without a selected hit. A file that can no longer be read (gone, replaced by something
// that is not a file or by a link out of the course, no permission) is named in a box, and the
// search panel stays. The file shown is the one opened and judged here: minutes may have passed
// since the search listed it.
void TfMain::btnOpenSelFileClick() {
    QByteArray path;
    bool page = false;
    if (!m_searchPanel->selectedHit(&path, &page)) {
        return;
    }
    int fd = -1;
    if (!page) {
        QString why;
        fd = openCourseFile(courseFolder(), path, &why);
        if (fd < 0) {
            showMessageBox(QMessageBox::Warning, unreadableHitText(shownName(path), why));
            return;
        }
    }
    if (page) {
        pViewFile->setVisible(true);
        pXSearch->setVisible(false);
        m_run->textLeaving();
        m_viewer->clear();
        pViewFile->setVisible(false);
        m_run->viewerClosed();
        m_find->markOpenedHit(m_searchPanel->hitWord(), true);
        m_backToHits.hitOpened(QUrl(pageUrl(path)));
        NavigateTo(pageUrl(path));
        // The list that held the focus is hidden: the student reads on in the page.
        m_browser->takeFocus();
        return;
    }
    openInViewer(fd, path, false);
    m_find->markOpenedHit(m_searchPanel->hitWord(), false);
}

void TfMain::openInViewer(int fd, const QByteArray& path, bool fromPage) {
    m_viewerFromPage = fromPage;
    pViewFile->setVisible(true);
    pXSearch->setVisible(false);
    m_run->textLeaving();
    m_run->fileOpened(path, fd);
    // Emptied, then filled: a large file is read off the window's thread and shows as it comes.
    m_viewer->open(fd, path);
    showViewerName(path);
    if (fromPage) {
        richViewFile->setFocus(Qt::OtherFocusReason);
    }
}

// The viewer names its file by its path below the course folder, above the text and to a screen
// reader that reaches the text.
void TfMain::showViewerName(const QByteArray& path) {
    const QByteArray root = bytesOfPath(m_course.BaseFolder);
    const bool below = !root.isEmpty() && path.startsWith(root + '/');
    const QString name = path.isEmpty() ? QString() : shownName(below ? path.mid(root.size() + 1) : path);
    m_viewerName->setName(name);
    richViewFile->setAccessibleDescription(m_viewerName->accessibleName());
}

// Both "Inchide" buttons: back to the search panel, its list, selection and word as they were.
// The viewer's text goes: a fill under way stops, and a large file's text is not kept for nothing.
// The focus goes back to the list, on the item that was opened.
void TfMain::btnCloseViewTopClick() {
    pViewFile->setVisible(false);
    // A source a lesson opened closes back to the lesson.
    pXSearch->setVisible(!std::exchange(m_viewerFromPage, false));
    m_run->textLeaving();
    m_viewer->clear();
    m_run->viewerClosed();
    showViewerName(QByteArray());
    if (pXSearch->isVisible()) {
        m_searchPanel->focusList();
    } else {
        webBrowser->setFocus(Qt::OtherFocusReason);
    }
}

// The button looks pressed while a mouse button is held on it.
void TfMain::btnOpenSelFileMouseDown() {
    btnOpenSelFile->setBevelOuter(Panel::Bevel::Lowered);
}

void TfMain::btnOpenSelFileMouseUp() {
    btnOpenSelFile->setBevelOuter(Panel::Bevel::Raised);
}

// The search panel's keys: Enter in the search box searches; Enter or a double click on an item
// opens it (not itemActivated: with some styles a single click activates, and a click only
// selects). The find bar and its keys are the find controller's.
void TfMain::bindSearchKeys() {
    m_searchPanel = new SearchPanel(pXSearch, eSearchedWorld, ListBox);
    connect(m_searchPanel, &SearchPanel::finished, this, &TfMain::searchFinished);
    new HitCount(Panel24, btnOpenSelFile, m_searchPanel, ListBox);
    m_find =
        new FindController({this, webBrowser, richViewFile, m_viewer->fill(), pViewFile, pXSearch, eSearchedWorld});
    // Esc in the viewer: a compile under way stops first, then the find bar closes, then the
    // compiler's messages, then the viewer.
    m_run = new RunController({richViewFile, Panel37, m_viewer->fill(), pXSearch}, &m_course);
    m_find->setViewerEscape([this] { return m_run->stopCompile(); });
    connect(m_find, &FindController::closeViewerRequested, this, [this] {
        if (!m_run->closeMessages()) {
            btnCloseViewTopClick();
        }
    });
    m_searchOptions = new SearchOptions(Panel24, m_searchPanel, m_find);
    connect(eSearchedWorld, &QLineEdit::returnPressed, this, &TfMain::btnSearchClick);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &TfMain::btnOpenSelFileClick);
    ListBox->installEventFilter(this);
}

bool TfMain::listWatch(QObject* watched, QEvent* event) {
    if (watched != ListBox || event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* press = static_cast<const QKeyEvent*>(event);
    if (press->key() != Qt::Key_Return && press->key() != Qt::Key_Enter) {
        return m_searchPanel->moveFromNoItem(press);
    }
    btnOpenSelFileClick();
    return true;
}

void TfMain::showFindBar() {
    m_find->showFindBar();
}

} // namespace velnor
