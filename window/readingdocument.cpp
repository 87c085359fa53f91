/*
 * Turns a list of block descriptions into paragraphs of a text document, writing their structure
 * as words. fill() takes the blocks in order and passes each through one Writer, which holds the
 * insertion point and the anchor names still waiting for text. Code blocks are written line by
 * line between two spoken marks; the others get a marker, then their runs.
 */
#include "window/readingdocument.h"

#include <QFont>
#include <QFontDatabase>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace velnor {

namespace {

// A block without "first" gets no marker, so a later part of the same item or cell is not
// announced again. For a list item, n of 3 gives "3. ", while 0 or a missing n gives a bullet.
QString markerOf(const QVariantMap& block) {
    const QString kind = block.value(QStringLiteral("k")).toString();
    if (!block.value(QStringLiteral("first")).toBool()) {
        return {};
    }
    if (kind == QLatin1String("h")) {
        return QStringLiteral("Titlu nivel %1: ").arg(block.value(QStringLiteral("l")).toInt());
    }
    if (kind == QLatin1String("li")) {
        const int number = block.value(QStringLiteral("n")).toInt();
        return number > 0 ? QStringLiteral("%1. ").arg(number) : QStringLiteral("\u2022 ");
    }
    if (kind == QLatin1String("cell")) {
        return QStringLiteral("Rand %1, coloana %2: ")
            .arg(block.value(QStringLiteral("r")).toInt())
            .arg(block.value(QStringLiteral("c")).toInt());
    }
    return {};
}

class Writer {
public:
    explicit Writer(QTextDocument* document) : m_cursor(document) {}

    void block(const QTextBlockFormat& format, const QTextCharFormat& chars) {
        // A cleared document already has one empty paragraph. The first block takes it over;
        // inserting there would leave a blank line on top.
        if (m_first) {
            m_cursor.setBlockFormat(format);
            m_cursor.setBlockCharFormat(chars);
            m_first = false;
        } else {
            m_cursor.insertBlock(format, chars);
        }
    }
    // A line break inside a paragraph stays inside it: a line of its own to read.
    void text(QString text, QTextCharFormat chars) {
        if (text.isEmpty()) {
            return;
        }
        // Names wait until some text is written, since an anchor needs characters to sit on: those
        // of an empty block pass to the next text. They are cleared so that one piece alone starts
        // the anchor.
        if (!m_names.isEmpty()) {
            chars.setAnchor(true);
            chars.setAnchorNames(m_names);
            m_names.clear();
        }
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        m_cursor.insertText(text, chars);
    }
    // The anchors that begin here (for the page's own links to them), on the text that comes next.
    void anchors(const QVariant& ids) { m_names += ids.toStringList(); }

private:
    QTextCursor m_cursor;
    QStringList m_names;
    bool m_first = true;
};

} // namespace

void ReadingDocument::fill(QTextDocument* document, const QVariantList& blocks) {
    document->clear();
    Writer writer(document);
    const QTextCharFormat plain;
    QTextCharFormat code;
    code.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const QVariant& each : blocks) {
        const QVariantMap block = each.toMap();
        const QString kind = block.value(QStringLiteral("k")).toString();
        QTextBlockFormat format;
        format.setBottomMargin(6);
        if (kind == QLatin1String("code")) {
            QTextBlockFormat line;
            writer.block(format, plain);
            writer.anchors(block.value(QStringLiteral("ids")));
            writer.text(QStringLiteral("Cod:"), plain);
            for (const QString& text : block.value(QStringLiteral("text")).toString().split(QLatin1Char('\n'))) {
                // A blank line of code still gets its paragraph, though text() then writes
                // nothing.
                writer.block(line, code);
                writer.text(text, code);
            }
            writer.block(format, plain);
            writer.text(QStringLiteral("Sfarsit de cod"), plain);
            continue;
        }
        QTextCharFormat chars;
        if (kind == QLatin1String("h")) {
            const int level = block.value(QStringLiteral("l")).toInt();
            format.setHeadingLevel(level);
            format.setTopMargin(10);
            chars.setFontWeight(QFont::Bold);
            // Level 1 gives 2 steps larger, level 2 gives 1, and level 3 or deeper 0, never
            // smaller than the text.
            chars.setProperty(QTextFormat::FontSizeAdjustment, qMax(0, 3 - level));
        } else if (kind == QLatin1String("li")) {
            format.setIndent(1);
        }
        writer.block(format, chars);
        writer.anchors(block.value(QStringLiteral("ids")));
        writer.text(markerOf(block), chars);
        for (const QVariant& piece : block.value(QStringLiteral("runs")).toList()) {
            const QVariantMap run = piece.toMap();
            const QString href = run.value(QStringLiteral("h")).toString();
            // Starts from the block's format, so a link in a heading stays bold, and its link
            // settings end with this run.
            QTextCharFormat runChars = chars;
            if (!href.isEmpty()) {
                runChars.setAnchor(true);
                runChars.setAnchorHref(href);
                runChars.setFontUnderline(true);
                runChars.setForeground(QColor(0x00, 0x00, 0xcc));
                runChars.setToolTip(href);
            }
            writer.text(run.value(QStringLiteral("t")).toString(), runChars);
        }
    }
}

} // namespace velnor
