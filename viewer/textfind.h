#pragma once

#include "viewer/documentmarks.h"
#include "viewer/findtarget.h"

class QAbstractScrollArea;
class QPlainTextEdit;
class QTextEdit;

namespace velnor {

// Finding a word in a text edit (plain or rich): every occurrence highlighted as pages highlight
// theirs (yellow, the current one orange), the current one scrolled into view with the edit's
// cursor on it. The occurrences are found a slice at a time (DocumentMarks); only those in the
// part of the text on screen are handed to the edit as extra selections, since the edit goes
// through all its extra selections for every line it paints.
class TextFind : public FindTarget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextFind)

public:
    // The finder lives as long as the edit: it is the edit's child.
    explicit TextFind(QPlainTextEdit* edit);
    explicit TextFind(QTextEdit* edit);

    QWidget* reader() const override;
    QWidget* barArea() const override;
    // From the edit's cursor.
    void find(const QString& word, bool caseSensitive) override;
    // Highlights every occurrence of word; the first at or after `from` becomes current.
    void find(const QString& word, bool caseSensitive, int from);
    void next() override;
    void previous() override;
    void clear() override;
    Count count() const override;

    const DocumentMarks& marks() const { return m_marks; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Whether the count is final once the marks have caught up with the text.
    virtual bool textComplete() const { return true; }
    // Looks in the edit's document again after it replaced it (the word forgotten).
    void followDocument();

private:
    TextFind(QAbstractScrollArea* area, QPlainTextEdit* plain, QTextEdit* rich);
    // The same call on whichever kind of edit this is.
    template <typename F> auto onEdit(F&& f) const { return m_plain != nullptr ? f(m_plain) : f(m_rich); }
    // Hands the edit the occurrences in the part it shows, and the current one.
    void showMarks();
    void showCurrent();

    QAbstractScrollArea* m_area;
    QPlainTextEdit* m_plain;
    QTextEdit* m_rich;
    QWidget* m_viewport;
    DocumentMarks m_marks;
};

} // namespace velnor
