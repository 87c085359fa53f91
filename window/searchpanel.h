#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QListWidget;

namespace velnor {

class BackgroundSearch;
struct SearchHit;
class HeldFolder;

// The search panel's behaviour over its controls: the word's bytes, the search beside the window
// with the hourglass on the panel, and the list of hits with the file each item names. When a
// search ends on the shown panel, the focus goes to the list (to the box when no file holds the
// word), which is how a screen reader learns the result; a focus taken elsewhere meanwhile stays.
class SearchPanel final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SearchPanel)

public:
    SearchPanel(QWidget* panel, QLineEdit* word, QListWidget* list);

    // Puts a word (a search link's bytes) into the search box, which shows it as the viewer shows
    // text: the search looks for these bytes until the box's text changes.
    void setWord(const QByteArray& word);
    // The bytes the search looks for: the word put in, or the box's text as UTF-8 once it changed.
    QByteArray word() const;

    // Searches the tree below root (raw bytes), listed from the course folder held (folder), for
    // the word in the box, the list emptied now and filled as the hits are found (each row with
    // where the word stands, HitRows); nothing for an empty box. A search under way gives way to it.
    void search(const QByteArray& root, std::shared_ptr<const HeldFolder> folder);
    // Stops a search under way, the list left empty.
    void stop();
    // Stops a search under way and empties the list: a search for no word has no hits.
    void clear();
    bool isSearching() const;
    // The word of the search that filled the list.
    const QString& hitWord() const { return m_hitWord; }
    // Whether the next search needs the word's letters in its case ("Litere mari si mici"; the
    // default), and whether the one that filled the list did.
    void setCaseSensitive(bool caseSensitive) { m_caseSensitive = caseSensitive; }
    bool hitCaseSensitive() const { return m_hitCaseSensitive; }
    // Whether the next search matches pages on the text a reader sees ("Doar textul paginilor"; off
    // by default: their bytes, markup included).
    void setPageTextOnly(bool pageTextOnly) { m_pageTextOnly = pageTextOnly; }

    // The selected item's file as the file system names it, and whether it opens in the browser;
    // false when no item is selected or the selected one is the line that says no file holds the word.
    bool selectedHit(QByteArray* path, bool* opensInBrowser) const;
    // The files the list names: 0 while it is empty or says no file holds the word.
    int hitCount() const;
    // The focus to the list, its current item left as it is.
    void focusList();
    // A key pressed in the list, before the list takes it; true when the key is done with. The
    // rows not laid out yet are laid out first, so that End and Page Down reach the last hit. Home,
    // End, Page Up and Page Down while no item is current: Qt's list would make the first item
    // current whatever the key. Home and End go to the first and the last item, Page Up and Page
    // Down start from the first.
    bool keyInList(const QKeyEvent* press);

signals:
    // A search has ended, its hits listed, or was stopped with the list left empty. A search that a
    // new one replaces does not end here.
    void finished();

private:
    void appendHits(const QList<SearchHit>& hits);
    void listEnded(int hitCount);
    void ended();

    QWidget* m_panel;
    QLineEdit* m_wordBox;
    QListWidget* m_list;
    BackgroundSearch* m_search;
    std::optional<QByteArray> m_word; // the word put into the box, while the box shows it
    QString m_hitWord;
    QByteArray m_root; // the folder the list's hits lie below
    bool m_caseSensitive = true;
    bool m_hitCaseSensitive = true;
    bool m_pageTextOnly = false;
};

} // namespace velnor
