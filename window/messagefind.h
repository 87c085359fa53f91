#pragma once

#include "viewer/documentmarks.h"

#include <QObject>
#include <QString>

class QTextEdit;

namespace velnor {

// Finding a word in the program's message in a page's place: every occurrence highlighted as a
// page highlights its own, the current one scrolled into view. A message is a few lines: all its
// occurrences are handed to the text at once.
class MessageFind final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageFind)

public:
    // The finder lives as long as the text: it is the text's child.
    explicit MessageFind(QTextEdit* text);

    // Highlights every occurrence of word; the first becomes current.
    void find(const QString& word, bool caseSensitive);
    void next();
    void previous();
    // Removes every highlight.
    void clear();

    const DocumentMarks& marks() const { return m_marks; }

signals:
    // The count changed or another occurrence became current.
    void counted();

private:
    void showMarks();

    QTextEdit* m_text;
    DocumentMarks m_marks;
};

} // namespace velnor
