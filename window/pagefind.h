#pragma once

#include <QObject>
#include <QString>

class QWebEnginePage;

namespace velnor {

// Finding a word in the page shown, with the browser's own find: every occurrence highlighted, the
// current one orange and scrolled into view. Only the answer to the latest request counts: one that
// comes after another request, or after the find was cleared (a request still under way when the
// page changed), is dropped.
class PageFind final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageFind)

public:
    explicit PageFind(QWebEnginePage* page);

    // Highlights every occurrence of word from the top of the page; the first becomes current.
    void find(const QString& word, bool caseSensitive);
    void next();
    void previous();
    // Removes every highlight.
    void clear();

signals:
    // The browser's answer: the current occurrence (counted from 1) and how many there are.
    void counted(int current, int total);

private:
    void request(bool backward);

    QWebEnginePage* m_page;
    QString m_word;
    bool m_caseSensitive = false;
    quint64 m_generation = 0; // the latest request; changes whenever earlier answers no longer hold
};

} // namespace velnor
