#include "viewer/codecolours.h"

#include "viewer/codepalette.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace velnor {

namespace {

// A coloured line, and the state it was coloured from: when that state changes, or the line's text
// does (which takes the mark away), it is coloured again. A block's revision would not tell: the
// document does not count it while its undo is off, as it is during a fill.
struct ColouredLine final : QTextBlockUserData {
    explicit ColouredLine(int stateBefore) : stateBefore(stateBefore) {}
    int stateBefore;
};

// How long the lexing after an edit may hold the window at a time: between two slices the window
// answers keys and paints.
constexpr int kSliceMs = 8;
// How long a paint may wait for the lines it shows to be brought up to date; lines further on are
// painted from their old states and painted again as the slices reach them.
constexpr int kShownMs = 16;

} // namespace

CodeColours::CodeColours(QPlainTextEdit* edit) : QObject(edit), m_edit(edit), m_viewport(edit->viewport()) {
    setFormats(false);
    connect(edit->document(), &QTextDocument::contentsChange, this, &CodeColours::contentsChange);
    m_viewport->installEventFilter(this);
    m_slices.setSingleShot(true);
    connect(&m_slices, &QTimer::timeout, this, [this] { catchUp(QDeadlineTimer(kSliceMs), true); });
}

void CodeColours::setFormats(bool dark) {
    for (int kind = 0; kind < int(m_formats.size()); ++kind) {
        if (kind != int(CodeKind::Plain)) {
            m_formats[kind].setForeground(dark ? darkCodeColour(CodeKind(kind)) : codeColour(CodeKind(kind)));
        }
    }
}

void CodeColours::setDark(bool dark) {
    setFormats(dark);
    // Each line coloured is coloured again, with the new formats, when it is next painted.
    QTextDocument* document = m_edit->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.userData() != nullptr) {
            block.setUserData(nullptr);
        }
    }
    m_viewport->update();
}

void CodeColours::followDocument(QTextDocument* previous) {
    disconnect(previous, &QTextDocument::contentsChange, this, &CodeColours::contentsChange);
    connect(m_edit->document(), &QTextDocument::contentsChange, this, &CodeColours::contentsChange);
    forgetPending();
    contentsChange(0, 0, m_edit->document()->characterCount());
}

void CodeColours::forgetPending() {
    m_pendingFrom = -1;
    m_pendingUntil = -1;
    m_slices.stop();
    m_blockCount = m_edit->document()->blockCount();
}

void CodeColours::setEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    forgetPending();
    QTextDocument* document = m_edit->document();
    if (enabled) {
        contentsChange(0, 0, document->characterCount());
        m_edit->viewport()->update();
        return;
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        block.setUserState(-1);
        if (block.userData() != nullptr) {
            block.setUserData(nullptr);
            block.layout()->clearFormats();
            document->markContentsDirty(block.position(), block.length());
        }
    }
}

int CodeColours::stateBefore(const QTextBlock& block) const {
    const QTextBlock previous = block.previous();
    return previous.isValid() ? std::max(0, previous.userState()) : 0;
}

void CodeColours::contentsChange(int position, int removed, int added) {
    Q_UNUSED(removed);
    if (!m_enabled) {
        return;
    }
    QTextDocument* document = m_edit->document();
    const bool all = document->characterCount() <= kColourAllChars;
    QTextBlock block = document->findBlock(position);
    const int first = block.isValid() ? block.blockNumber() : document->blockCount() - 1;
    // The change's last block; findBlock finds none at the text's very end.
    const QTextBlock end = document->findBlock(position + added);
    const int lastNumber = end.isValid() ? end.blockNumber() : document->blockCount() - 1;
    // The lines waiting after earlier edits moved with the lines before them; one inside this
    // change waits after it.
    const int shift = document->blockCount() - m_blockCount;
    m_blockCount = document->blockCount();
    for (int* pending : {&m_pendingFrom, &m_pendingUntil}) {
        if (*pending > first) {
            *pending = std::max(first, *pending + shift);
        }
        if (*pending >= first && *pending <= lastNumber) {
            *pending = lastNumber + 1;
        }
    }
    // The lines changed, at once; the states that follow from them, later.
    int state = stateBefore(block);
    bool changed = false;
    for (; block.isValid() && block.blockNumber() <= lastNumber; block = block.next()) {
        if (block.userData() != nullptr) {
            block.setUserData(nullptr); // its text changed
        }
        const int next = m_lexer.lexLine(block.text(), state, nullptr);
        changed = next != block.userState();
        block.setUserState(next);
        state = next;
        if (all) {
            colourBlock(block);
        }
    }
    if (changed && block.isValid()) {
        const int after = block.blockNumber();
        m_pendingFrom = m_pendingFrom < 0 ? after : std::min(m_pendingFrom, after);
        m_pendingUntil = std::max(m_pendingUntil, after);
    }
    if (all) {
        catchUp(QDeadlineTimer(QDeadlineTimer::Forever), false); // a small text: at once
    } else if (m_pendingFrom >= 0 && !m_slices.isActive()) {
        m_slices.start(0);
    }
}

void CodeColours::catchUp(QDeadlineTimer deadline, bool repaintShown) {
    if (m_pendingFrom < 0) {
        return;
    }
    QTextDocument* document = m_edit->document();
    const bool all = document->characterCount() <= kColourAllChars;
    QTextBlock block = document->findBlockByNumber(m_pendingFrom);
    const int from = m_pendingFrom;
    int state = stateBefore(block);
    int lexed = 0;
    bool done = !block.isValid();
    while (!done) {
        const int next = m_lexer.lexLine(block.text(), state, nullptr);
        // Where the states meet again, the lines after start as they did, unless another edit
        // further on still waits.
        done = next == block.userState() && block.blockNumber() >= m_pendingUntil;
        block.setUserState(next);
        state = next;
        if (all) {
            colourBlock(block);
        }
        block = block.next();
        done = done || !block.isValid();
        if (!done && (++lexed & 1023) == 0 && deadline.hasExpired()) {
            break;
        }
    }
    const int to = done ? document->blockCount() : block.blockNumber();
    if (done) {
        m_pendingFrom = -1;
        m_pendingUntil = -1;
        m_slices.stop();
    } else {
        m_pendingFrom = to;
        m_slices.start(0);
    }
    if (done) {
        emit caughtUp();
    }
    if (!repaintShown) {
        return;
    }
    // Lines on screen whose states changed are painted again (and coloured then).
    const int firstShown = m_edit->cursorForPosition(QPoint(0, 0)).blockNumber();
    const int lastShown = m_edit->cursorForPosition(QPoint(0, m_edit->viewport()->height() - 1)).blockNumber();
    if (from <= lastShown && to > firstShown) {
        m_edit->viewport()->update();
    }
}

bool CodeColours::eventFilter(QObject* watched, QEvent* event) {
    if (m_enabled && event->type() == QEvent::Paint && watched == m_viewport) {
        colourShown();
    }
    return QObject::eventFilter(watched, event);
}

void CodeColours::colourShown() {
    const QTextBlock last = m_edit->cursorForPosition(QPoint(0, m_edit->viewport()->height() - 1)).block();
    // The lines shown, up to date first.
    if (m_pendingFrom >= 0 && m_pendingFrom <= last.blockNumber()) {
        catchUp(QDeadlineTimer(kShownMs), false);
    }
    for (QTextBlock block = m_edit->cursorForPosition(QPoint(0, 0)).block(); block.isValid(); block = block.next()) {
        colourBlock(block);
        if (block == last) {
            break;
        }
    }
}

void CodeColours::colourBlock(const QTextBlock& block) {
    const int before = stateBefore(block);
    const auto* coloured = static_cast<const ColouredLine*>(block.userData());
    if (coloured != nullptr && coloured->stateBefore == before) {
        return;
    }
    QList<CodeSpan> found;
    m_lexer.lexLine(block.text(), before, &found);
    QList<QTextLayout::FormatRange> ranges;
    ranges.reserve(found.size());
    for (const CodeSpan& span : found) {
        ranges.append({span.start, span.length, m_formats[int(span.kind)]});
    }
    QTextBlock(block).setUserData(new ColouredLine(before));
    QTextLayout* layout = block.layout();
    if (ranges.isEmpty() && layout->formats().isEmpty()) {
        return;
    }
    layout->setFormats(ranges);
    // The layout's lines went with the formats: the edit lays the line out again.
    m_edit->document()->markContentsDirty(block.position(), block.length());
}

QList<CodeSpan> CodeColours::spans(const QTextBlock& block) {
    QList<CodeSpan> found;
    if (m_enabled) {
        if (m_pendingFrom >= 0 && m_pendingFrom <= block.blockNumber()) {
            catchUp(QDeadlineTimer(QDeadlineTimer::Forever), true);
        }
        m_lexer.lexLine(block.text(), stateBefore(block), &found);
    }
    return found;
}

void CodeColours::colourDocument(QTextDocument* copy) {
    if (!m_enabled) {
        return;
    }
    QTextCursor cursor(copy);
    cursor.beginEditBlock();
    int state = 0;
    QList<CodeSpan> found;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        found.clear();
        state = m_lexer.lexLine(block.text(), state, &found);
        for (const CodeSpan& span : found) {
            cursor.setPosition(block.position() + span.start);
            cursor.setPosition(block.position() + span.start + span.length, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(m_formats[int(span.kind)]);
        }
    }
    cursor.endEditBlock();
}

} // namespace velnor
