#pragma once

#include "viewer/codelexer.h"

#include <QObject>
#include <QTextCharFormat>
#include <array>

class QPlainTextEdit;
class QTextBlock;
class QTextDocument;
class QWidget;

namespace velnor {

// C/C++ colours for a plain-text edit, as code viewers colour: lazily. As text goes in, each
// line's lexer state (what it leaves open: a comment, a raw string...) is worked out and kept as
// the block's user state, which costs no memory and no layout; a line gets its colours only when
// it is about to be painted. QSyntaxHighlighter would colour every line as it goes in, giving
// each of a large file's million lines a text layout of its own.
//
// The colours are the layout's formats, never the text's: the text, its undo history and what is
// copied stay plain.
class CodeColours final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CodeColours)

public:
    // Lines of a text up to this many characters are all coloured as they go in, so that a
    // small source is coloured in full from its first paint on.
    static constexpr int kColourAllChars = 100 * 1024;

    // The colouring lives as long as the edit: it is the edit's child. Off at first.
    explicit CodeColours(QPlainTextEdit* edit);

    // Colours the edit's text from now on, or stops. Switch on with the edit empty (the states of
    // a text already in are worked out in one go); off removes the colours of the lines coloured.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // The edit shows another document in place of `previous`: its text is coloured from now on.
    void followDocument(QTextDocument* previous);

    // The kind of each character of block's text, as it shows (for tests and printing): the
    // block's lexer spans from the state the line before left.
    QList<CodeSpan> spans(const QTextBlock& block);
    // Gives a document with the same text (a copy for printing) the colours as character
    // formats, which, unlike a layout's, a printed copy keeps.
    void colourDocument(QTextDocument* copy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void contentsChange(int position, int removed, int added);
    // Colours the lines on screen that are not coloured as they now read.
    void colourShown();
    void colourBlock(const QTextBlock& block);
    int stateBefore(const QTextBlock& block) const;

    QPlainTextEdit* m_edit;
    QWidget* m_viewport; // as given: events still come while the edit is destroyed
    CodeLexer m_lexer;
    bool m_enabled = false;
    std::array<QTextCharFormat, 8> m_formats; // by CodeKind
};

} // namespace velnor
