/*
 * Keeps messages sorted by line number and answers what lies on a given line, then paints a line's
 * kind into its margin row. Sorting happens once, when the list is set; the lookups binary-search
 * that order and walk the run of equal line numbers. Painting is static and reads no stored marks,
 * so the caller passes in the kind, such as that of the strongest mark.
 */
#include "viewer/linemarks.h"

#include <QPainter>
#include <QRect>
#include <algorithm>

namespace velnor {

namespace {

int strength(LineMark::Kind kind) {
    switch (kind) {
    case LineMark::Kind::Error:
        return 3;
    case LineMark::Kind::Warning:
        return 2;
    case LineMark::Kind::Note:
        return 1;
    }
    return 0;
}

QColor tint(LineMark::Kind kind) {
    switch (kind) {
    case LineMark::Kind::Error:
        return QColor(0xF8, 0xD0, 0xD0);
    case LineMark::Kind::Warning:
        return QColor(0xF8, 0xE4, 0xB8);
    case LineMark::Kind::Note:
        return QColor(0xD4, 0xE2, 0xF4);
    }
    return {};
}

} // namespace

void LineMarks::set(QList<LineMark> marks) {
    // Stable, so marks sharing a line keep the order given; both lookups by line need this
    // sorting.
    std::stable_sort(marks.begin(), marks.end(), [](const LineMark& a, const LineMark& b) { return a.line < b.line; });
    m_marks = std::move(marks);
}

QList<LineMark> LineMarks::onLine(int line) const {
    QList<LineMark> found;
    auto at = std::lower_bound(m_marks.cbegin(), m_marks.cend(), line,
                               [](const LineMark& mark, int value) { return mark.line < value; });
    for (; at != m_marks.cend() && at->line == line; ++at) {
        found.append(*at);
    }
    return found;
}

QString LineMarks::textOf(int line) const {
    QStringList texts;
    for (const LineMark& mark : onLine(line)) {
        texts.append(mark.text);
    }
    // A line without marks gives an empty string.
    return texts.join(QLatin1Char('\n'));
}

const LineMark* LineMarks::strongest(int line) const {
    const LineMark* best = nullptr;
    auto at = std::lower_bound(m_marks.cbegin(), m_marks.cend(), line,
                               [](const LineMark& mark, int value) { return mark.line < value; });
    for (; at != m_marks.cend() && at->line == line; ++at) {
        // Strictly greater, so the first of equally strong marks wins: Note, Error, Error gives
        // the second mark.
        if (best == nullptr || strength(at->kind) > strength(best->kind)) {
            // Points into m_marks, so it is valid only until the list is next set or cleared.
            best = &*at;
        }
    }
    return best;
}

QColor LineMarks::colour(LineMark::Kind kind) {
    // Contrast of at least 4.5:1 on the tints and on the margin's own background.
    switch (kind) {
    case LineMark::Kind::Error:
        return QColor(0x9E, 0x00, 0x00);
    case LineMark::Kind::Warning:
        return QColor(0x7A, 0x45, 0x00);
    case LineMark::Kind::Note:
        return QColor(0x00, 0x3C, 0x8C);
    }
    return {};
}

void LineMarks::paint(QPainter* painter, const QRect& row, LineMark::Kind kind) {
    painter->fillRect(row, tint(kind));
    const QColor bar = colour(kind);
    const int left = row.left();
    switch (kind) {
    case LineMark::Kind::Error: // a solid bar
        painter->fillRect(QRect(left, row.top(), 4, row.height()), bar);
        break;
    case LineMark::Kind::Warning: // a broken bar
        // QRect::bottom() is top + height - 1. For a row at 0 of height 18 it is 17: dashes at 0,
        // 4, 8 and 12 are 2 high, the one at 16 is cut to 1.
        for (int y = row.top(); y < row.bottom(); y += 4) {
            painter->fillRect(QRect(left, y, 4, std::min(2, row.bottom() - y)), bar);
        }
        break;
    case LineMark::Kind::Note: // a thin bar
        painter->fillRect(QRect(left, row.top(), 2, row.height()), bar);
        break;
    }
}

} // namespace velnor
