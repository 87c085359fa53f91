#include "ui/textfill.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace velnor {

namespace {

// A slice is at least this many characters (about a thousand lines of code); the rest of the
// line goes with it.
constexpr qsizetype kSliceChars = 32 * 1024;
// Slices go in for about this long at each turn of the event loop.
constexpr qint64 kTurnMs = 20;

} // namespace

TextFill::TextFill(QPlainTextEdit* edit) : QObject(edit), m_edit(edit) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { fillSome(); });
}

void TextFill::start(QString text) {
    stop();
    m_text = std::move(text);
    m_done = sliceEnd(0);
    // The first slice through setPlainText, which also puts the cursor at the start, scrolls to
    // the top and empties the undo history.
    m_edit->setPlainText(m_done == m_text.size() ? m_text : m_text.left(m_done));
    if (m_done == m_text.size()) {
        finish();
        return;
    }
    // No undo step for each slice: the history would hold the whole text again.
    QTextDocument* document = m_edit->document();
    m_undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    m_timer.start();
}

void TextFill::stop() {
    if (!isRunning()) {
        return;
    }
    m_timer.stop();
    m_edit->document()->setUndoRedoEnabled(m_undo);
    m_text.clear();
}

qsizetype TextFill::sliceEnd(qsizetype from) const {
    if (m_text.size() - from <= kSliceChars) {
        return m_text.size();
    }
    const qsizetype lineEnd = m_text.indexOf(QLatin1Char('\n'), from + kSliceChars);
    return lineEnd < 0 ? m_text.size() : lineEnd + 1;
}

void TextFill::fillSome() {
    QElapsedTimer turn;
    turn.start();
    QTextCursor end(m_edit->document());
    end.movePosition(QTextCursor::End);
    do {
        const qsizetype to = sliceEnd(m_done);
        end.insertText(m_text.mid(m_done, to - m_done));
        m_done = to;
    } while (m_done < m_text.size() && turn.elapsed() < kTurnMs);
    if (m_done == m_text.size()) {
        m_timer.stop();
        m_edit->document()->setUndoRedoEnabled(m_undo);
        finish();
    }
}

void TextFill::finish() {
    m_text.clear();
    m_edit->document()->setModified(false);
    emit finished();
}

} // namespace velnor
