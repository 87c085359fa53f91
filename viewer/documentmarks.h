#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTextDocument>
#include <QTimer>

namespace velnor {

// Finds every occurrence of a word in a text document, a slice at a time from the event loop, so
// that a 50 MB text is marked without holding the window: each turn looks for a few milliseconds
// and yields. The occurrences are kept as positions, in document order, with one of them current.
//
// The document may grow while the search goes on (the viewer fills its text a slice at a time):
// text added after the part already searched is searched in turn. An edit inside that part moves
// the positions, so the search starts again from the top.
//
// The text is looked at a block at a time with the rules of QTextDocument::find (plain text,
// case-sensitive or not). QTextDocument::find itself cannot be told where to stop: a word that
// occurs only near the end of a large text would hold the window for the whole text in one call.
class DocumentMarks final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentMarks)

public:
    explicit DocumentMarks(QTextDocument* document, QObject* parent = nullptr);

    // Looks for word from the top of the document; the first occurrence at or after `from`
    // becomes current (the first of all when none is). The first slice is searched before start()
    // returns. An empty word finds nothing.
    void start(const QString& word, QTextDocument::FindFlags flags, int from = 0);
    // Forgets the word and every occurrence; stops a search under way.
    void clear();
    // Looks in another document from now on (the word and its occurrences forgotten).
    void setDocument(QTextDocument* document);

    const QString& word() const { return m_word; }
    // Whether the search has caught up with the document's text; false without a word.
    bool isComplete() const { return !m_word.isEmpty() && !m_timer.isActive(); }
    int count() const { return static_cast<int>(m_hits.size()); }
    // The current occurrence's index, -1 when there is none.
    int current() const { return m_current; }
    // Where occurrence `index` starts; every occurrence is word().size() characters long.
    int position(int index) const { return m_hits.at(index); }
    // The index of the first occurrence that ends after `position`: the first one partly shown
    // from there on (count() when there is none).
    int firstEndingAfter(int position) const;

    // The next or the previous occurrence becomes current, wrapping around at the ends (at the
    // end only once the search is complete: more may follow).
    void next();
    void previous();

signals:
    // More occurrences were found (once a turn at most).
    void found();
    // Another occurrence became current.
    void currentChanged();
    // The search caught up with the document's text.
    void finished();

private:
    void findSome();
    void contentsChange(int position, int removed, int added);
    void setCurrent(int index);

    QTextDocument* m_document;
    QString m_word;
    Qt::CaseSensitivity m_case = Qt::CaseSensitive;
    QList<int> m_hits;
    int m_current = -1;
    int m_from = 0; // the first occurrence at or after it becomes current
    int m_next = 0; // where the search goes on
    QTimer m_timer;
};

} // namespace velnor
