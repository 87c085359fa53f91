#pragma once

#include "viewer/codelexer.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QTextCharFormat>
#include <QTimer>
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
// An edit that changes what a line leaves open (a "/*" typed) changes the state of every line
// after it, up to where the states meet again: millions of lines in a large file. Only the lines
// edited are lexed at once; the lines after them are lexed again in slices between the window's
// events, the lines on screen first, until a line ends in the state it had before (and past every
// other edit still waiting). Until then the states after that point are the old ones, used only as
// hints.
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

    // The colours of the dark reading (darkCodeColour) or the usual ones; the lines shown are
    // coloured again.
    void setDark(bool dark);

    // The edit shows another document in place of `previous`: its text is coloured from now on.
    void followDocument(QTextDocument* previous);

    // The kind of each character of block's text, as it shows (for tests and printing): the
    // block's lexer spans from the state the line before left, the lines before it brought up to
    // date first.
    QList<CodeSpan> spans(const QTextBlock& block);
    // Whether lines after an edit still wait to be lexed again.
    bool isCatchingUp() const { return m_pendingFrom >= 0; }
    // Gives a document with the same text (a copy for printing) the colours as character
    // formats, which, unlike a layout's, a printed copy keeps.
    void colourDocument(QTextDocument* copy);

signals:
    // Every line's state is up to date again after an edit.
    void caughtUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void contentsChange(int position, int removed, int added);
    // Colours the lines on screen that are not coloured as they now read.
    void colourShown();
    void colourBlock(const QTextBlock& block);
    int stateBefore(const QTextBlock& block) const;
    // Lexes the lines waiting after an edit, from the first on, until they are all up to date or
    // the deadline has passed; repaintShown: the lines on screen it reached are painted again.
    void catchUp(QDeadlineTimer deadline, bool repaintShown);
    void forgetPending();
    void setFormats(bool dark);

    QPlainTextEdit* m_edit;
    QWidget* m_viewport; // as given: events still come while the edit is destroyed
    CodeLexer m_lexer;
    bool m_enabled = false;
    std::array<QTextCharFormat, 8> m_formats; // by CodeKind
    // Lines from m_pendingFrom on may not start in the state the line before them leaves: each
    // edit leaves at most one such line, the one after it, and none lies past m_pendingUntil.
    // Both -1 when every state is up to date.
    int m_pendingFrom = -1;
    int m_pendingUntil = -1;
    int m_blockCount = 1; // as of the last change seen, to follow the block numbers above
    QTimer m_slices;      // the next slice of the catching up
};

} // namespace velnor
