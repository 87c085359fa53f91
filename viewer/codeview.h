#pragma once

#include "viewer/linemarks.h"

#include <QList>
#include <QPlainTextEdit>

namespace velnor {

class CodeColours;

// The file viewer's text control: a plain-text edit with the file's line numbers in a margin of
// its own and, for a C/C++ source, its colours (CodeColours). The numbers are the file's lines as
// compilers count them: a line the viewer shows in pieces (one too long to lay out) is numbered
// once, and a line the viewer adds (a note) gets no number. Ctrl+G goes to a line.
class CodeView final : public QPlainTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CodeView)

public:
    explicit CodeView(QWidget* parent = nullptr);

    CodeColours* colours() const { return m_colours; }

    // The dark reading: light text and code colours on a dark ground (each 4.5:1 at least), or the
    // usual palette. The margin keeps its colours.
    void setDarkReading(bool dark);
    bool darkReading() const { return m_dark; }

    // The margin is wide enough for numbers of this many digits from now on, whatever the text
    // (the file's size bounds its number of lines), so that it never widens while a file fills.
    void setLineDigits(int digits);
    // Block `blockNumber` continues the line before it, or is the viewer's own: no number. Blocks
    // are told in order; clearUnnumbered() forgets them all.
    void addUnnumbered(int blockNumber);
    void clearUnnumbered();

    // The file's line that a block shows (1 for the first), 0 for a block without a number.
    int lineNumber(int blockNumber) const;
    // How many lines the text shown has.
    int lineCount() const;
    // How many digits the margin has room for.
    int lineDigits() const;
    // The margin's width, in pixels.
    int marginWidth() const;
    // The number of the line the margin marks: that of the cursor, which a find puts on its
    // current occurrence.
    int markedLine() const;

    // Room of this many pixels above the text, where a bar laid over the view's top covers nothing
    // (0: none).
    void setTopRoom(int pixels);
    int topRoom() const { return m_topRoom; }

    // Puts the cursor at the start of `line` (kept within the text's lines) and shows it in the
    // middle of the view.
    void goToLine(int line);
    // Asks for a line to go to ("Mergi la linia...", Ctrl+G), without holding the window.
    void askForLine();

    // The messages shown in the margin on their lines (a tooltip and the margin's accessible
    // description give their texts); set again for each compile or run, cleared with the text.
    void setLineMarks(const QList<LineMark>& marks);
    const LineMarks& lineMarks() const { return m_marks; }
    // Puts the cursor on a line (the margin's number) at a column (1 for the first character).
    void goToLineColumn(int line, int column);
    // The blocks that continue a line the reading broke, or are the viewer's own (ascending).
    const QList<int>& unnumberedBlocks() const { return m_unnumbered; }
    // An entry of the viewer's own menu, after its edit entries.
    void addMenuAction(QAction* action);

    // Empties the view at once by giving it a new, empty document with the settings of the old;
    // the old text is freed on a thread of the pool, so that a large one does not hold the window
    // (freeing 200 MB of text takes the better part of a second).
    void dropText();

signals:
    // dropText() put another document in the view.
    void documentReplaced();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    class Margin;
    // A new empty document of the view's, with like's settings and a LineLayout.
    QTextDocument* emptyDocumentLike(const QTextDocument* like);
    void updateMargin();
    void paintMargin(QPaintEvent* event);
    // The line (the margin's number) shown at a height of the viewport; 0 for none.
    int lineAt(int y) const;
    // The block that shows the start of `line`.
    int blockOfLine(int line) const;

    Margin* m_margin;
    CodeColours* m_colours; // made once the view has its document
    bool m_dark = false;
    QAction* m_goToLine;
    QList<int> m_unnumbered; // ascending
    LineMarks m_marks;
    QList<QAction*> m_menuActions;
    int m_digits = 2;
    int m_topRoom = 0;
};

} // namespace velnor
