#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QPainter;
class QRect;

namespace velnor {

// A message placed on a line of the viewer's text: the compiler's, or a run's.
struct LineMark {
    enum class Kind { Error, Warning, Note };
    int line = 0; // the margin's number
    int column = 0;
    Kind kind = Kind::Error;
    QString text; // as the student reads it
};

// The messages of the lines of the text, as the margin shows them: each line's strongest kind
// painted behind its number, with a bar of its own shape at the margin's edge, so that a kind is
// told apart by more than its colour.
class LineMarks final {
public:
    void set(QList<LineMark> marks);
    void clear() { m_marks.clear(); }
    bool isEmpty() const { return m_marks.isEmpty(); }
    const QList<LineMark>& all() const { return m_marks; }

    // The marks of one line, in the order given.
    QList<LineMark> onLine(int line) const;
    // Their texts, one a line: the line's tooltip.
    QString textOf(int line) const;
    // The line's strongest mark, or nullptr.
    const LineMark* strongest(int line) const;

    // Paints a line's mark into its row of the margin.
    static void paint(QPainter* painter, const QRect& row, LineMark::Kind kind);
    // The colour of a kind's number and bar: each readable on the margin's background.
    static QColor colour(LineMark::Kind kind);

private:
    QList<LineMark> m_marks; // by line
};

} // namespace velnor
