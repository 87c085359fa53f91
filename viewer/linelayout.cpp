#include "viewer/linelayout.h"

#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <climits>
#include <cmath>

namespace velnor {

LineLayout::LineLayout(QTextDocument* document)
    : QPlainTextDocumentLayout(document), m_blockCount(document->blockCount()) {}

void LineLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    QTextDocument* text = document();
    const bool sameBlocks = text->blockCount() == m_blockCount;
    m_blockCount = text->blockCount();
    if (sameBlocks) {
        const QTextBlock block = text->findBlock(from);
        // What the text now holds from `from` on (markContentsDirty tells its length as both).
        if (block.isValid() && block == text->findBlock(from + std::max(0, charsAdded - 1)) && layOutAlone(block)) {
            emit updateBlock(block);
            return;
        }
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

// The height of a line laid out before: block's own, or else (its layout's lines gone with new
// formats) that of a line beside it; 0 when none is known.
qreal lineHeightNear(const QTextBlock& block) {
    for (const QTextBlock& near : {block, block.previous(), block.next()}) {
        if (near.isValid() && near.layout()->lineCount() == 1) {
            return near.layout()->lineAt(0).height();
        }
    }
    return 0;
}

bool LineLayout::layOutAlone(const QTextBlock& block) {
    QTextLayout* layout = block.layout();
    if (block.length() == 0 || !block.isVisible() || block.lineCount() != 1 || layout->lineCount() > 1) {
        return false;
    }
    const qreal oldHeight = lineHeightNear(block);
    if (oldHeight <= 0) {
        return false;
    }
    // As Qt's plain-text layout lays out a line that is not wrapped.
    const QTextDocument* text = document();
    const qreal margin = text->documentMargin();
    const QTextOption option = text->defaultTextOption();
    qreal extraMargin = 0;
    if (option.flags().testFlag(QTextOption::AddSpaceForLineAndParagraphSeparators)) {
        extraMargin = QFontMetrics(block.charFormat().font()).horizontalAdvance(QChar(0x21B5));
    }
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    const bool one = line.isValid();
    if (one) {
        line.setLeadingIncluded(true);
        line.setLineWidth(qreal(INT_MAX) - 2 * margin - extraMargin);
        line.setPosition(QPointF(margin, 0));
    }
    const bool more = layout->createLine().isValid();
    layout->endLayout();
    if (!one || more || line.height() != oldHeight || line.naturalTextWidth() + 2 * margin > documentSize().width()) {
        // Qt lays it out again, and sees the new width or height.
        return false;
    }
    return true;
}

} // namespace velnor
