#pragma once

#include <QPlainTextDocumentLayout>

namespace velnor {

// The plain-text layout of a view that does not wrap lines, where an edit inside one line that
// leaves it no wider than the widest line lays out that line alone. Qt's own layout measures
// again every line of the text when its widest line gets shorter (and gives each line never shown
// a layout of its own to do so): a BackSpace on that line of a 10-million-line text held the window
// 2.2 s. The text keeps the width it had then, as if the line were as wide as before, until Qt's
// layout measures it again on a change of its own.
class LineLayout final : public QPlainTextDocumentLayout {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LineLayout)

public:
    explicit LineLayout(QTextDocument* document);

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // Lays out a block already laid out, as Qt's layout would; false when it must be Qt's: the
    // line got wider than the text, or its height changed.
    bool layOutAlone(const QTextBlock& block);

    int m_blockCount;
};

} // namespace velnor
