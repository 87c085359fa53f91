#include "viewer/viewerfind.h"

#include "viewer/codeview.h"
#include "viewer/markcolours.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace velnor {

ViewerFind::ViewerFind(QPlainTextEdit* edit)
    : QObject(edit), m_edit(edit), m_viewport(edit->viewport()), m_marks(edit->document()) {
    connect(&m_marks, &DocumentMarks::found, this, [this] {
        showMarks();
        emit counted();
    });
    connect(&m_marks, &DocumentMarks::finished, this, &ViewerFind::counted);
    connect(&m_marks, &DocumentMarks::currentChanged, this, [this] {
        showCurrent();
        emit counted();
    });
    connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this, &ViewerFind::showMarks);
    connect(edit->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ViewerFind::showMarks);
    m_viewport->installEventFilter(this);
    if (auto* view = qobject_cast<CodeView*>(edit)) {
        connect(view, &CodeView::documentReplaced, this, [this] {
            m_marks.setDocument(m_edit->document());
            emit counted();
        });
    }
}

void ViewerFind::find(const QString& word, bool caseSensitive, int from) {
    m_marks.start(word, caseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags(), from);
    showMarks();
    emit counted();
}

void ViewerFind::next() {
    m_marks.next();
}

void ViewerFind::previous() {
    m_marks.previous();
}

void ViewerFind::clear() {
    m_marks.clear();
    m_edit->setExtraSelections({});
}

bool ViewerFind::eventFilter(QObject* watched, QEvent* event) {
    // The viewport as it was given: events still come while the edit is destroyed, when it is no
    // edit any more.
    if (event->type() == QEvent::Resize && watched == m_viewport) {
        showMarks();
    }
    return QObject::eventFilter(watched, event);
}

void ViewerFind::showMarks() {
    QList<QTextEdit::ExtraSelection> selections;
    if (m_marks.count() > 0) {
        const QRect shown = m_edit->viewport()->rect();
        const int from = m_edit->cursorForPosition(shown.topLeft()).position();
        const int to = m_edit->cursorForPosition(shown.bottomRight()).position();
        const int length = static_cast<int>(m_marks.word().size());
        QTextCursor cursor(m_edit->document());
        for (int i = m_marks.firstEndingAfter(from); i < m_marks.count() && m_marks.position(i) <= to; ++i) {
            cursor.setPosition(m_marks.position(i));
            cursor.setPosition(m_marks.position(i) + length, QTextCursor::KeepAnchor);
            QTextEdit::ExtraSelection selection;
            selection.cursor = cursor;
            selection.format.setBackground(i == m_marks.current() ? ActiveMatchColour : OtherMatchColour);
            selection.format.setForeground(Qt::black);
            selections.append(selection);
        }
    }
    m_edit->setExtraSelections(selections);
}

void ViewerFind::showCurrent() {
    if (m_marks.current() < 0) {
        return;
    }
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(m_marks.position(m_marks.current()));
    m_edit->setTextCursor(cursor);
    m_edit->centerCursor();
    m_edit->ensureCursorVisible();
    showMarks();
}

} // namespace velnor
