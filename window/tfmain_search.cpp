#include "core/folders.h"
#include "search/backgroundsearch.h"
#include "search/hitlist.h"
#include "search/treesearch.h"
#include "viewer/fileviewer.h"
#include "window/findcontroller.h"
#include "window/tfmain.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QUrl>
#include <QWindow>

namespace velnor {

namespace {

// A hit's path as the file system's raw bytes, kept in its item: the item's text is the path
// decoded for display, which loses the bytes of a name that is not valid UTF-8.
constexpr int RawPathRole = Qt::UserRole;

// Adds hits at the end of the list in one step.
void appendHits(QListWidget* list, const QList<QByteArray>& paths) {
    QStringList texts;
    texts.reserve(paths.size());
    for (const QByteArray& path : paths) {
        texts.append(QFile::decodeName(path));
    }
    const int first = list->count();
    list->addItems(texts);
    for (int i = 0; i < paths.size(); ++i) {
        list->item(first + i)->setData(RawPathRole, paths[i]);
    }
}

QByteArray rawPathOf(const QListWidgetItem* item) {
    const QVariant raw = item->data(RawPathRole);
    return raw.isValid() ? raw.toByteArray() : QFile::encodeName(item->text());
}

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
    const QString word = eSearchedWorld->text();
    if (word.isEmpty()) {
        return;
    }
    pXSearch->setCursor(Qt::WaitCursor);
    m_hitWord = word;
    ListBox->clear();
    m_search->start(bytesOfPath(m_course.BaseFolder), searchedWord());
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
    return m_search->isRunning();
}

void TfMain::stopSearch() {
    if (!m_search->isRunning()) {
        return;
    }
    m_search->stop();
    searchEnded();
}

void TfMain::listHits(const QList<QByteArray>& hits) {
    // The hourglass goes, and the end is told, however the filling ends.
    const auto ended = qScopeGuard([this] { searchEnded(); });
    if (hits.isEmpty()) {
        ListBox->addItem(noDocumentsLine(m_hitWord));
    } else {
        appendHits(ListBox, hits);
    }
}

void TfMain::searchEnded() {
    pXSearch->unsetCursor();
    emit searchFinished();
}

// Opens the selected hit: a page in the browser, any other file as text in the viewer. Nothing
// happens without a selected hit.
void TfMain::btnOpenSelFileClick() {
    if (ListBox->count() <= 0 || ListBox->currentRow() < 0) {
        return;
    }
    const QListWidgetItem* item = ListBox->item(ListBox->currentRow());
    const QString text = item->text();
    if (isNoDocumentsLine(text)) {
        return;
    }
    pViewFile->setVisible(true);
    pXSearch->setVisible(false);
    m_viewer->clear();

    const QByteArray path = rawPathOf(item);
    if (opensInBrowser(text)) {
        pViewFile->setVisible(false);
        m_find->markOpenedHit(m_hitWord, true);
        NavigateTo(pageUrl(path));
        return;
    }
    // A file that cannot be read leaves the viewer empty. A large one is read off the window's
    // thread and shows as it comes.
    m_viewer->open(path);
    m_find->markOpenedHit(m_hitWord, false);
}

// Both "Inchide" buttons: back to the search panel, its list, selection and word as they were.
// The viewer's text goes: a fill under way stops, and a large file's text is not kept for nothing.
void TfMain::btnCloseViewTopClick() {
    pViewFile->setVisible(false);
    pXSearch->setVisible(true);
    m_viewer->clear();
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
    m_find =
        new FindController({this, webBrowser, richViewFile, m_viewer->fill(), pViewFile, pXSearch, eSearchedWorld});
    connect(m_find, &FindController::closeViewerRequested, this, &TfMain::btnCloseViewTopClick);
    connect(eSearchedWorld, &QLineEdit::returnPressed, this, &TfMain::btnSearchClick);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &TfMain::btnOpenSelFileClick);
    ListBox->installEventFilter(this);
}

bool TfMain::listWatch(QObject* watched, QEvent* event) {
    if (watched != ListBox || event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    btnOpenSelFileClick();
    return true;
}

void TfMain::showFindBar() {
    m_find->showFindBar();
}

} // namespace velnor
