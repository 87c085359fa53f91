#include "viewer/documentmarks.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <algorithm>

namespace velnor {

namespace {

// How long a turn searches before it lets the window go: the viewer's fill takes its own turns
// beside these, and the two together stay well below 50 ms.
constexpr qint64 kTurnMs = 8;

} // namespace

DocumentMarks::DocumentMarks(QTextDocument* document, QObject* parent) : QObject(parent), m_document(document) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { findSome(); });
    connect(document, &QTextDocument::contentsChange, this, &DocumentMarks::contentsChange);
}

void DocumentMarks::start(const QString& word, QTextDocument::FindFlags flags, int from) {
    clear();
    if (word.isEmpty()) {
        return;
    }
    m_word = word;
    m_case = flags.testFlag(QTextDocument::FindCaseSensitively) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    m_from = from;
    m_timer.start();
    findSome();
}

void DocumentMarks::setDocument(QTextDocument* document) {
    clear();
    disconnect(m_document, &QTextDocument::contentsChange, this, &DocumentMarks::contentsChange);
    m_document = document;
    connect(document, &QTextDocument::contentsChange, this, &DocumentMarks::contentsChange);
}

void DocumentMarks::clear() {
    m_timer.stop();
    m_word.clear();
    m_hits.clear();
    m_current = -1;
    m_next = 0;
}

int DocumentMarks::firstEndingAfter(int position) const {
    const int wordStartAfter = position - static_cast<int>(m_word.size());
    return static_cast<int>(std::upper_bound(m_hits.cbegin(), m_hits.cend(), wordStartAfter) - m_hits.cbegin());
}

void DocumentMarks::next() {
    if (m_hits.isEmpty()) {
        return;
    }
    if (m_current + 1 < count()) {
        setCurrent(m_current + 1);
    } else if (isComplete()) {
        setCurrent(0);
    }
}

void DocumentMarks::previous() {
    if (m_hits.isEmpty()) {
        return;
    }
    setCurrent(m_current > 0 ? m_current - 1 : count() - 1);
}

void DocumentMarks::setCurrent(int index) {
    if (index != m_current) {
        m_current = index;
        emit currentChanged();
    }
}

void DocumentMarks::findSome() {
    QElapsedTimer turn;
    turn.start();
    const qsizetype before = m_hits.size();
    const qsizetype length = m_word.size();
    QTextBlock block = m_document->findBlock(m_next);
    while (block.isValid()) {
        // As QTextDocument::find sees a block's text.
        QString text = block.text();
        text.replace(QChar::Nbsp, QLatin1Char(' '));
        const int start = block.position();
        qsizetype at = std::max(0, m_next - start);
        while ((at = text.indexOf(m_word, at, m_case)) >= 0) {
            m_hits.append(start + static_cast<int>(at));
            at += length;
            if (turn.elapsed() >= kTurnMs) {
                break;
            }
        }
        if (at >= 0) { // the turn ran out inside the block
            m_next = start + static_cast<int>(at);
            break;
        }
        // The last block may still grow: it is looked at again from its last occurrence on.
        const QTextBlock following = block.next();
        m_next = following.isValid() ? following.position()
                                     : std::max(start, m_hits.isEmpty() ? 0 : m_hits.constLast() + int(length));
        block = following;
        if (turn.elapsed() >= kTurnMs) {
            break;
        }
    }
    const bool caughtUp = !block.isValid();
    if (caughtUp) {
        m_timer.stop();
    }
    if (m_hits.size() > before) {
        emit found();
        if (m_current < 0) {
            const int first = firstEndingAfter(m_from + int(length) - 1);
            if (first < count()) {
                setCurrent(first);
            }
        }
    }
    if (caughtUp) {
        if (m_current < 0 && !m_hits.isEmpty()) {
            setCurrent(0);
        }
        emit finished();
    }
}

void DocumentMarks::contentsChange(int position, int removed, int added) {
    if (m_word.isEmpty()) {
        return;
    }
    if (position >= m_next) {
        // New text after the part searched: the search goes on into it.
        if (!m_timer.isActive()) {
            m_timer.start();
        }
        return;
    }
    // The positions found have moved: start again, keeping to the current occurrence where the
    // edit moved it.
    int from = m_current >= 0 ? m_hits.at(m_current) : m_from;
    from = from >= position + removed ? from + added - removed : std::min(from, position);
    const QString word = m_word;
    start(word, m_case == Qt::CaseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags(), from);
}

} // namespace velnor
