#pragma once

#include <QString>

namespace velnor {

// The main frame's text as a screen reader needs it, read from the page's DOM by a script in a
// world of our own: blocks in reading order (headings with their level, paragraphs, list items,
// table cells with their row and column, code blocks, form fields, links with their target). The
// script tells on the console, marked with a secret the page cannot know, that the text is there
// (the document is ready) and, once it has been asked for, that it may have changed (a
// MutationObserver, at most one report each quarter of a second); the text itself is asked for only
// when the reading view wants it.
class ReadingText final {
public:
    ReadingText();

    // The script to run in a world of our own in the main frame, once the document is ready.
    QString script() const;
    // Whether a console message is the script's report that the text may have changed (the page
    // never sees it logged).
    bool takeReport(const QString& message) const;
    // The question, in the same world, whose answer is the blocks (null before the script has run):
    // a list of maps {k: "h" | "p" | "li" | "cell" | "code", l: heading level, n: list number (0 for
    // a bullet), r, c: row and column from 1, first: whether the block begins its element (its
    // marker is said), ids: the anchors that begin here, text: a code block's lines, runs: the
    // inline pieces [{t: text, h: link target or ""}]}.
    static QString question();

private:
    QString m_secret;
};

} // namespace velnor
