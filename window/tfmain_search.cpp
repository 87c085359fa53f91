#include "core/folders.h"
#include "search/hitlist.h"
#include "search/searchsink.h"
#include "search/treesearch.h"
#include "viewer/textfill.h"
#include "window/offthreadwait.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QUrl>

namespace velnor {

namespace {

// A hit's path as the file system's raw bytes, kept in its item: the item's text is the path
// decoded for display, which loses the bytes of a name that is not valid UTF-8.
constexpr int RawPathRole = Qt::UserRole;

// The hourglass for as long as a handler works, however it ends.
class WaitCursor final {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Set while a search runs, however it ends.
bool s_searching = false;

class SearchingFlag final {
public:
    SearchingFlag() { s_searching = true; }
    ~SearchingFlag() { s_searching = false; }
    SearchingFlag(const SearchingFlag&) = delete;
    SearchingFlag& operator=(const SearchingFlag&) = delete;
};

// Keeps the hits until the search is over.
class HitCollector final : public SearchSink {
public:
    void fileFound(const QByteArray& path) override { m_hits.append(path); }
    void finished(int) override {}
    const QList<QByteArray>& hits() const { return m_hits; }

private:
    QList<QByteArray> m_hits;
};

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
// that hold it, in the order of the walk, or the one line that says none does. The list fills once
// the search is over; no panel is shown or hidden here. The search runs off the window's thread:
// the window keeps painting, the user's clicks and keys wait for its end, and Esc stops it, leaving
// the list empty. A call made while a search runs (by a page, never by the user) does nothing.
void TfMain::btnSearchClick() {
    const QString word = eSearchedWorld->text();
    if (word.isEmpty() || s_searching) {
        return;
    }
    const WaitCursor hourglass;
    m_hitWord = word;
    ListBox->clear();
    HitCollector hits;
    TreeSearch search(bytesOfPath(BaseFolder), searchedWord());
    {
        const SearchingFlag searching;
        if (OffThreadWait([&search] { search.stop(); }).run([&] { search.run(hits); })) {
            return;
        }
    }
    if (hits.hits().isEmpty()) {
        ListBox->addItem(noDocumentsLine(word));
    } else {
        appendHits(ListBox, hits.hits());
    }
}

// Whether the file name in folder dir holds the word in eSearchedWorld, read whole as the tree
// search reads it; a file that does is added to ListBox.
bool TfMain::SearchFile(const QString& dir, const QString& name) {
    const QByteArray path = QFile::encodeName(dir + QLatin1Char('/') + name);
    if (!fileHoldsWord(path, eSearchedWorld->text().toUtf8())) {
        return false;
    }
    appendHits(ListBox, {path});
    return true;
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
    if (m_viewerFill == nullptr) {
        m_viewerFill = new TextFill(richViewFile);
    }
    pViewFile->setVisible(true);
    pXSearch->setVisible(false);
    m_viewerFill->stop();
    richViewFile->clear();

    const QByteArray path = rawPathOf(item);
    if (opensInBrowser(text)) {
        pViewFile->setVisible(false);
        markOpenedHit(true);
        NavigateTo(pageUrl(path));
        return;
    }
    // A file that cannot be read leaves the viewer empty. A large one is read off the window's
    // thread and shows as it comes.
    m_viewerFill->startFile(path);
    markOpenedHit(false);
}

// Both "Inchide" buttons: back to the search panel, its list, selection and word as they were.
// The viewer's text goes: a fill under way stops, and a large file's text is not kept for nothing.
void TfMain::btnCloseViewTopClick() {
    pViewFile->setVisible(false);
    pXSearch->setVisible(true);
    if (m_viewerFill != nullptr) {
        m_viewerFill->stop();
    }
    richViewFile->clear();
}

// The button looks pressed while a mouse button is held on it.
void TfMain::btnOpenSelFileMouseDown() {
    btnOpenSelFile->setBevelOuter(Panel::Bevel::Lowered);
}

void TfMain::btnOpenSelFileMouseUp() {
    btnOpenSelFile->setBevelOuter(Panel::Bevel::Raised);
}

} // namespace velnor
