/*
 * Turns the positions DocumentMarks finds into highlights on a plain or rich edit. A search, a
 * step or a clear goes to the marks, and their signals lead back to showMarks() and showCurrent(),
 * with counted() telling listeners to read count() again. Scrolling and resizing also end in
 * showMarks(), because the highlights cover just the visible text and go stale when it moves.
 */
#include "viewer/textfind.h"

#include "viewer/markcolours.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <type_traits>

namespace velnor {

TextFind::TextFind(QPlainTextEdit* edit) : TextFind(edit, edit, nullptr) {}

TextFind::TextFind(QTextEdit* edit) : TextFind(edit, nullptr, edit) {}

// One of plain and rich is null, and onEdit() picks by m_plain. The initialiser of m_marks already
// calls onEdit(), so both pointers must stay declared before it.
TextFind::TextFind(QAbstractScrollArea* area, QPlainTextEdit* plain, QTextEdit* rich)
    : FindTarget(area), m_area(area), m_plain(plain), m_rich(rich), m_viewport(area->viewport()),
      m_marks(onEdit([](auto* edit) { return edit->document(); })) {
    connect(&m_marks, &DocumentMarks::found, this, [this] {
        showMarks();
        emit counted();
    });
    connect(&m_marks, &DocumentMarks::finished, this, &TextFind::counted);
    connect(&m_marks, &DocumentMarks::currentChanged, this, [this] {
        showCurrent();
        emit counted();
    });
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &TextFind::showMarks);
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TextFind::showMarks);
    m_viewport->installEventFilter(this);
}

QWidget* TextFind::reader() const {
    return m_area;
}

QWidget* TextFind::barArea() const {
    return m_viewport;
}

void TextFind::find(const QString& word, bool caseSensitive) {
    // The selection's start rather than the cursor's position, so that a selected word can itself
    // be the first match.
    find(word, caseSensitive, onEdit([](auto* edit) { return edit->textCursor().selectionStart(); }));
}

void TextFind::find(const QString& word, bool caseSensitive, int from) {
    m_marks.start(word, caseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags(), from);
    showMarks();
    emit counted();
}

void TextFind::next() {
    m_marks.next();
}

void TextFind::previous() {
    m_marks.previous();
}

void TextFind::clear() {
    m_marks.clear();
    onEdit([](auto* edit) { edit->setExtraSelections({}); });
}

FindTarget::Count TextFind::count() const {
    // A count of zero is given only when the marks are complete and the text is too; until then an
    // empty Count goes out. The current index is 0-based: index 4 of 12 gives {5, 12}.
    if (m_marks.count() > 0 || (m_marks.isComplete() && textComplete())) {
        return {m_marks.current() + 1, m_marks.count()};
    }
    return {};
}

void TextFind::followDocument() {
    m_marks.setDocument(onEdit([](auto* edit) { return edit->document(); }));
    emit counted();
}

bool TextFind::eventFilter(QObject* watched, QEvent* event) {
    // The viewport as it was given: events still come while the edit is destroyed, when it is no
    // edit any more.
    if (event->type() == QEvent::Resize && watched == m_viewport) {
        showMarks();
    }
    return FindTarget::eventFilter(watched, event);
}

void TextFind::showMarks() {
    QList<QTextEdit::ExtraSelection> selections;
    if (m_marks.count() > 0) {
        const QRect shown = m_viewport->rect();
        const auto at = [this](QPoint point) {
            return onEdit([point](auto* edit) { return edit->cursorForPosition(point).position(); });
        };
        const int from = at(shown.topLeft());
        const int to = at(shown.bottomRight());
        const int length = static_cast<int>(m_marks.word().size());
        QTextCursor cursor(onEdit([](auto* edit) { return edit->document(); }));
        // Stopping at the first position past the visible end relies on the marks being in
        // ascending order.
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
    // Also reached with an empty list, which removes the highlights of an earlier word.
    onEdit([&selections](auto* edit) { edit->setExtraSelections(selections); });
}

void TextFind::showCurrent() {
    if (m_marks.current() < 0) {
        return;
    }
    const int at = m_marks.position(m_marks.current());
    onEdit([at](auto* edit) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(at);
        edit->setTextCursor(cursor);
        // QTextEdit has no centerCursor(), so the branch must be dropped at compile time for it.
        if constexpr (std::is_same_v<decltype(edit), QPlainTextEdit*>) {
            edit->centerCursor();
        }
        edit->ensureCursorVisible();
    });
    // Needed even when nothing scrolled: the scroll bars then send no signal, and the old and new
    // current matches would keep their colours.
    showMarks();
}

} // namespace velnor
