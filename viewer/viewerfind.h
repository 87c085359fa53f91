#pragma once

#include "viewer/documentmarks.h"

#include <QObject>
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace velnor {

// Finding a word in a plain-text edit: every occurrence highlighted as pages highlight theirs
// (yellow, the current one orange), the current one scrolled into view with the edit's cursor on
// it. The occurrences are found a slice at a time (DocumentMarks); only those in the part of the
// text on screen are handed to the edit as extra selections, since the edit goes through all its
// extra selections for every line it paints.
class ViewerFind final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ViewerFind)

public:
    // The finder lives as long as the edit: it is the edit's child.
    explicit ViewerFind(QPlainTextEdit* edit);

    // Highlights every occurrence of word; the first at or after `from` becomes current.
    void find(const QString& word, bool caseSensitive, int from);
    void next();
    void previous();
    // Removes every highlight and stops a search under way.
    void clear();

    const DocumentMarks& marks() const { return m_marks; }

signals:
    // The count changed or another occurrence became current.
    void counted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands the edit the occurrences in the part it shows, and the current one.
    void showMarks();
    void showCurrent();

    QPlainTextEdit* m_edit;
    QWidget* m_viewport;
    DocumentMarks m_marks;
};

} // namespace velnor
