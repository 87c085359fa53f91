/*
 * Adapts the text find to the file viewer, where text may still be arriving and a bar may cover
 * the top rows. While the fill runs, textComplete() holds back a count of zero. A covered match is
 * moved by scrolling first and by extra top room for what scrolling cannot give.
 */
#include "viewer/viewerfind.h"

#include "viewer/codeview.h"
#include "viewer/textfill.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>

namespace velnor {

ViewerFind::ViewerFind(QPlainTextEdit* edit, const TextFill* fill) : TextFind(edit), m_edit(edit), m_fill(fill) {
    if (auto* view = qobject_cast<CodeView*>(edit)) {
        connect(view, &CodeView::documentReplaced, this, &ViewerFind::followDocument);
    }
    if (fill != nullptr) {
        // The count waits for the whole text; the fill's last step may add none to count again.
        connect(fill, &TextFill::finished, this, &ViewerFind::counted);
    }
}

bool ViewerFind::textComplete() const {
    return m_fill == nullptr || !m_fill->isRunning();
}

void ViewerFind::clear() {
    TextFind::clear();
    if (auto* room = qobject_cast<CodeView*>(m_edit)) {
        room->setTopRoom(0);
    }
}

void ViewerFind::keepClearOf(const QRect& bar) {
    const DocumentMarks& found = marks();
    auto* room = qobject_cast<CodeView*>(m_edit);
    if (found.current() < 0 || room == nullptr) {
        return;
    }
    const int at = found.position(found.current());
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(at);
    // The rectangles are in viewport coordinates, so bar must be too.
    QRect match = m_edit->cursorRect(cursor);
    cursor.setPosition(at + static_cast<int>(found.word().size()));
    match = match.united(m_edit->cursorRect(cursor));
    if (!match.intersects(bar)) {
        return;
    }
    const int below = bar.bottom() + 1 - match.top();
    QScrollBar* lines = m_edit->verticalScrollBar();
    const int lineHeight = std::max(1, m_edit->fontMetrics().height());
    // Rounded up to whole lines, limited by those above. With below 30 and lines of 16, two lines
    // are wanted; if only one is left, rest is 14 and becomes top room.
    const int back = std::min(lines->value() - lines->minimum(), (below + lineHeight - 1) / lineHeight);
    lines->setValue(lines->value() - back);
    const int rest = below - back * lineHeight;
    if (rest > 0) {
        room->setTopRoom(room->topRoom() + rest);
    }
}

} // namespace velnor
