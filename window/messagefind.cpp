/*
 * Highlights the occurrences of a word in a text widget by mirroring a DocumentMarks onto it. The
 * marks hold the positions and the current index; the signals connected here lead to showMarks,
 * which redraws everything, and then to counted. So next and previous only move the marks and
 * leave the drawing to those signals.
 */
#include "window/messagefind.h"

#include "viewer/markcolours.h"

#include <QTextEdit>

namespace velnor {

MessageFind::MessageFind(QTextEdit* text) : QObject(text), m_text(text), m_marks(text->document()) {
    for (auto changed : {&DocumentMarks::found, &DocumentMarks::finished, &DocumentMarks::currentChanged}) {
        connect(&m_marks, changed, this, [this] {
            showMarks();
            emit counted();
        });
    }
}

void MessageFind::find(const QString& word, bool caseSensitive) {
    m_marks.start(word, caseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags());
    showMarks();
    emit counted();
}

void MessageFind::next() {
    m_marks.next();
}

void MessageFind::previous() {
    m_marks.previous();
}

void MessageFind::clear() {
    m_marks.clear();
    m_text->setExtraSelections({});
}

void MessageFind::showMarks() {
    QList<QTextEdit::ExtraSelection> selections;
    QTextCursor cursor(m_text->document());
    const int length = static_cast<int>(m_marks.word().size());
    for (int i = 0; i < m_marks.count(); ++i) {
        cursor.setPosition(m_marks.position(i));
        // The cursor now spans from the match's position to position plus length: a word of 5
        // characters at 12 selects 12 to 17.
        cursor.setPosition(m_marks.position(i) + length, QTextCursor::KeepAnchor);
        QTextEdit::ExtraSelection selection;
        selection.cursor = cursor;
        selection.format.setBackground(i == m_marks.current() ? ActiveMatchColour : OtherMatchColour);
        selection.format.setForeground(Qt::black);
        selections.append(selection);
    }
    // Replaces the whole earlier list, so stale highlights go with it.
    m_text->setExtraSelections(selections);
    if (m_marks.current() >= 0) {
        // The text's cursor on the current one, as the viewer's, so that it is scrolled into view.
        cursor.setPosition(m_marks.position(m_marks.current()));
        m_text->setTextCursor(cursor);
        m_text->ensureCursorVisible();
    }
}

} // namespace velnor
