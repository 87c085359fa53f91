#include "window/searchpanel.h"

#include "core/folders.h"
#include "search/backgroundsearch.h"
#include "search/hitlist.h"
#include "search/searchsink.h"
#include "window/hitrows.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>

namespace velnor {

namespace {

// Set on the line that says no file holds the word: the one item that names no file, whatever
// the folders' names hold.
constexpr int NoDocumentsRole = Qt::UserRole + 1;

} // namespace

SearchPanel::SearchPanel(QWidget* panel, QLineEdit* word, QListWidget* list)
    : QObject(panel), m_panel(panel), m_wordBox(word), m_list(list), m_search(new BackgroundSearch(this)) {
    connect(m_search, &BackgroundSearch::found, this, &SearchPanel::appendHits);
    connect(m_search, &BackgroundSearch::finished, this, &SearchPanel::listEnded);
    connect(m_search, &BackgroundSearch::failed, this, &SearchPanel::ended);
    m_list->setItemDelegate(new HitRowDelegate(m_list));
    // Thousands of hits are laid out a batch at a time (Qt's batches of 100 rows), the first shown
    // before the last are measured: on two cores with software GL, laying out 4,426 rows at once
    // took a quarter of the time from Enter to the list shown.
    m_list->setLayoutMode(QListView::Batched);
    // Once the box's text changes, it is the word.
    connect(m_wordBox, &QLineEdit::textChanged, this, [this] { m_word.reset(); });
}

void SearchPanel::setWord(const QByteArray& word) {
    m_wordBox->setText(displayText(word));
    m_word = word;
}

QByteArray SearchPanel::word() const {
    return m_word ? *m_word : m_wordBox->text().toUtf8();
}

void SearchPanel::search(const QByteArray& root, std::shared_ptr<const HeldFolder> folder) {
    const QString word = m_wordBox->text();
    if (word.isEmpty()) {
        return;
    }
    m_panel->setCursor(Qt::WaitCursor);
    m_hitWord = word;
    m_hitCaseSensitive = m_caseSensitive;
    m_root = root;
    m_list->clear();
    m_search->start(root, this->word(), {m_caseSensitive, m_pageTextOnly}, std::move(folder));
}

void SearchPanel::clear() {
    if (m_search->isRunning()) {
        m_search->stop();
        m_panel->unsetCursor();
    }
    m_list->clear();
    m_hitWord.clear();
    emit finished();
}

bool SearchPanel::isSearching() const {
    return m_search->isRunning();
}

void SearchPanel::stop() {
    if (!m_search->isRunning()) {
        return;
    }
    m_search->stop();
    // Part of a list would read as all the files that hold the word.
    m_list->clear();
    ended();
}

void SearchPanel::appendHits(const QList<SearchHit>& hits) {
    // Each item whole before it goes in: a change to an item in the list is a change the view (and a
    // screen reader) follows, one per role.
    for (const SearchHit& hit : hits) {
        m_list->addItem(newHitItem(hit, m_root));
    }
}

void SearchPanel::listEnded(int hitCount) {
    // The hourglass goes, and the end is told, however the filling ends.
    const auto done = qScopeGuard([this] { ended(); });
    if (hitCount == 0) {
        m_list->addItem(noDocumentsLine(m_hitWord));
        m_list->item(0)->setData(NoDocumentsRole, true);
    }
    // The focus was on the panel, or on the page it covers, when the search was asked for.
    const QWidget* focused = QApplication::focusWidget();
    if (m_panel->isVisible() && (focused == nullptr || m_panel->parentWidget()->isAncestorOf(focused))) {
        focusList();
        // With no hit, on the list's one line: made current once the list has the focus, so that a
        // screen reader reads the no-documents line.
        if (hitCount == 0) {
            m_list->setCurrentRow(0);
        }
    }
}

void SearchPanel::focusList() {
    // A list that takes the focus with no current item makes its first one current; the search's
    // list stays without one until the student moves in it.
    if (m_list->currentRow() < 0) {
        m_list->setCurrentIndex(QModelIndex());
    }
    m_list->setFocus(Qt::OtherFocusReason);
}

bool SearchPanel::keyInList(const QKeyEvent* press) {
    // A batched layout not yet over: Qt's list moves only among the rows laid out.
    const QListWidgetItem* last = m_list->item(m_list->count() - 1);
    if (last != nullptr && m_list->visualItemRect(last).isEmpty()) {
        m_list->setLayoutMode(QListView::SinglePass);
        m_list->doItemsLayout();
        m_list->setLayoutMode(QListView::Batched);
    }
    if (m_list->currentRow() >= 0 || m_list->count() == 0 || press->modifiers() != Qt::NoModifier) {
        return false;
    }
    switch (press->key()) {
    case Qt::Key_Home:
    case Qt::Key_PageUp:
        m_list->setCurrentRow(0);
        return true;
    case Qt::Key_End:
        m_list->setCurrentRow(m_list->count() - 1);
        return true;
    case Qt::Key_PageDown:
        // A page down from the first item, which the list then selects; a list of one item has
        // nowhere to go from there.
        m_list->setCurrentRow(0, m_list->count() > 1 ? QItemSelectionModel::NoUpdate
                                                     : QItemSelectionModel::ClearAndSelect);
        return m_list->count() == 1;
    default:
        return false;
    }
}

void SearchPanel::ended() {
    m_panel->unsetCursor();
    emit finished();
}

bool SearchPanel::selectedHit(QByteArray* path, bool* opensInBrowser) const {
    if (m_list->count() <= 0 || m_list->currentRow() < 0) {
        return false;
    }
    const QListWidgetItem* item = m_list->item(m_list->currentRow());
    if (item->data(NoDocumentsRole).toBool()) {
        return false;
    }
    const QVariant raw = item->data(RawPathRole);
    *path = raw.isValid() ? raw.toByteArray() : QFile::encodeName(item->text());
    *opensInBrowser = velnor::opensInBrowser(*path, m_root);
    return true;
}

int SearchPanel::hitCount() const {
    const int items = m_list->count();
    return items == 1 && m_list->item(0)->data(NoDocumentsRole).toBool() ? 0 : items;
}

} // namespace velnor
