#include "viewer/listingprint.h"

#include "viewer/codecolours.h"
#include "viewer/codepalette.h"
#include "viewer/codeview.h"
#include "viewer/textfill.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace velnor {

namespace {

constexpr qreal kPointSize = 9;
// What one slice of the first pass lays out: characters, each line counting as this many more,
// so that a slice of many short lines stays as short as one of a few long ones (a few ms).
constexpr int kSliceCharacters = 48 * 1024;
constexpr int kLineCost = 64;
// The quiet grey of the viewer's numbers.
const QColor kNumber(107, 107, 107);

} // namespace

ListingPrint::ListingPrint(CodeView* view, const TextFill* fill, QPrinter* printer, QString name, QObject* parent)
    : QObject(parent), m_view(view), m_fill(fill), m_printer(printer), m_name(std::move(name)) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ListingPrint::step);
    connect(view->document(), &QTextDocument::contentsChange, this, &ListingPrint::contentsChange);
    // The old text is freed once the signal has been told: nothing here may read it after.
    connect(view, &CodeView::documentReplaced, this, [this] { end(Outcome::TextChanged); });
    if (fill != nullptr) {
        connect(fill, &TextFill::finished, this, [this] {
            if (m_phase == Phase::Counting && !m_timer.isActive()) {
                m_timer.start();
            }
        });
    }
}

ListingPrint::~ListingPrint() {
    stop();
}

void ListingPrint::start() {
    if (isRunning() || m_view.isNull()) {
        return;
    }
    m_font = m_view->font();
    m_font.setPointSizeF(kPointSize);
    const QFontMetricsF metrics(m_font, m_printer);
    const QRectF page = m_printer->pageRect(QPrinter::DevicePixel);
    const qreal digit = metrics.horizontalAdvance(QLatin1Char('9'));
    const qreal space = metrics.horizontalAdvance(QLatin1Char(' '));
    m_pitch = metrics.lineSpacing();
    m_numberRight = digit * m_view->lineDigits();
    m_codeLeft = m_numberRight + 2 * space;
    m_codeWidth = std::max(page.width() - m_codeLeft, 16 * space);
    m_bodyTop = 2 * m_pitch;
    m_rowsPerPage = std::max(1, int(std::floor((page.height() - m_bodyTop) / m_pitch)));
    // As many columns to a tab as on the screen.
    const qreal screenSpace = QFontMetricsF(m_view->font()).horizontalAdvance(QLatin1Char(' '));
    m_tabStop = space * std::max(1.0, std::round(m_view->tabStopDistance() / std::max(1.0, screenSpace)));

    m_pageStarts = {Place{}};
    m_counted = false;
    m_at = Place{};
    m_countedEnd = 0;
    m_rowOnPage = 0;
    m_page = 0;
    m_pageBegun = false;
    m_layout.reset();
    m_layoutBlock = -1;
    m_phase = Phase::Counting;
    m_timer.start();
}

void ListingPrint::stop() {
    end(Outcome::Stopped);
}

bool ListingPrint::fillRunning() const {
    return !m_fill.isNull() && m_fill->isRunning();
}

void ListingPrint::step() {
    if (m_view.isNull()) {
        end(Outcome::Failed);
    } else if (m_phase == Phase::Counting) {
        countSome();
    } else if (m_phase == Phase::Printing) {
        printSome();
    }
}

void ListingPrint::countSome() {
    const QTextDocument* document = m_view->document();
    for (int budget = kSliceCharacters; budget > 0;) {
        const int blocks = document->blockCount();
        // The last block may still grow while the file goes in; a final empty one (after the
        // file's last line end) starts no line on paper.
        if (m_at.block >= blocks - 1 && fillRunning()) {
            m_timer.stop(); // until more text comes, or the fill ends
            emit counting(int(m_pageStarts.size()));
            return;
        }
        const QTextBlock block = document->findBlockByNumber(m_at.block);
        if (!block.isValid() || (m_at.block == blocks - 1 && blocks > 1 && block.length() == 1)) {
            m_endBlock = m_at.block;
            m_countedEnd = block.isValid() ? block.position() : document->characterCount() - 1;
            m_counted = true;
            const QPageRanges ranges = m_printer->pageRanges();
            m_lastPage = int(m_pageStarts.size()) - 1;
            if (!ranges.isEmpty()) {
                m_lastPage = std::min(m_lastPage, ranges.lastPage() - 1);
            }
            m_page = 0;
            m_phase = Phase::Printing;
            emit counting(int(m_pageStarts.size()));
            return;
        }
        const int rows = layoutOf(m_at.block)->lineCount();
        for (int row = 0; row < rows;) {
            if (m_rowOnPage == m_rowsPerPage) {
                m_pageStarts.append(Place{m_at.block, row});
                m_rowOnPage = 0;
            }
            const int take = std::min(m_rowsPerPage - m_rowOnPage, rows - row);
            row += take;
            m_rowOnPage += take;
        }
        budget -= block.length() + kLineCost;
        m_at = Place{m_at.block + 1, 0};
        m_countedEnd = block.position() + block.length();
    }
    emit counting(int(m_pageStarts.size()));
}

bool ListingPrint::beginPainting() {
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer)) {
        m_painter.reset();
        return false;
    }
    m_painter->setFont(m_font);
    return true;
}

void ListingPrint::printSome() {
    const int pages = int(m_pageStarts.size());
    const QPageRanges ranges = m_printer->pageRanges();
    while (m_page <= m_lastPage && !ranges.isEmpty() && !ranges.contains(m_page + 1)) {
        ++m_page;
    }
    if (m_page > m_lastPage) {
        end(Outcome::Printed);
        return;
    }
    if (m_painter == nullptr && !beginPainting()) {
        end(Outcome::Failed);
        return;
    }
    if (m_pageBegun && !m_printer->newPage()) {
        end(Outcome::Failed);
        return;
    }
    m_pageBegun = true;
    paintHeader(m_page + 1);

    const QFontMetricsF metrics(m_font, m_printer);
    const int blocks = m_view->document()->blockCount();
    // A page ends where the next begins: the first pass found the place.
    const Place stopAt = m_page + 1 < pages ? m_pageStarts.at(m_page + 1) : Place{m_endBlock, 0};
    Place at = m_pageStarts.at(m_page);
    for (int row = 0; row < m_rowsPerPage;) {
        if (at.block > stopAt.block || (at.block == stopAt.block && at.row >= stopAt.row) || at.block >= blocks) {
            break;
        }
        const QTextLayout* layout = layoutOf(at.block);
        if (at.row >= layout->lineCount()) {
            at = Place{at.block + 1, 0};
            continue;
        }
        const qreal top = m_bodyTop + row * m_pitch;
        if (at.row == 0) {
            if (const int line = m_view->lineNumber(at.block); line > 0) {
                const QString number = QString::number(line);
                m_painter->setPen(kNumber);
                m_painter->drawText(QPointF(m_numberRight - metrics.horizontalAdvance(number), top + metrics.ascent()),
                                    number);
            }
        }
        m_painter->setPen(Qt::black);
        layout->lineAt(at.row).draw(m_painter.get(), QPointF(m_codeLeft, top));
        ++at.row;
        ++row;
    }
    emit pagePrinted(m_page + 1, pages);
    ++m_page;
}

void ListingPrint::paintHeader(int page) {
    const QFontMetricsF metrics(m_font, m_printer);
    const qreal width = m_printer->pageRect(QPrinter::DevicePixel).width();
    const QString number = QStringLiteral("pagina %1 din %2").arg(page).arg(m_pageStarts.size());
    const qreal numberWidth = metrics.horizontalAdvance(number);
    const qreal baseline = metrics.ascent();
    m_painter->setPen(Qt::black);
    m_painter->drawText(QPointF(width - numberWidth, baseline), number);
    const qreal nameWidth = std::max(0.0, width - numberWidth - 2 * metrics.horizontalAdvance(QLatin1Char(' ')));
    m_painter->drawText(QPointF(0, baseline), metrics.elidedText(m_name, Qt::ElideMiddle, nameWidth));
    m_painter->setPen(QPen(kNumber, m_pitch / 16));
    const qreal rule = m_pitch * 1.35;
    m_painter->drawLine(QPointF(0, rule), QPointF(width, rule));
}

QTextLayout* ListingPrint::layoutOf(int blockNumber) {
    if (m_layoutBlock == blockNumber && m_layout != nullptr) {
        return m_layout.get();
    }
    const QTextBlock block = m_view->document()->findBlockByNumber(blockNumber);
    auto layout = std::make_unique<QTextLayout>(block.text(), m_font, m_printer);
    QTextOption option(Qt::AlignLeft);
    // Every character kept: a word longer than the row is broken where the row ends.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(m_tabStop);
    layout->setTextOption(option);
    // The same colours in both passes, so that both break the lines alike.
    const QList<CodeSpan> spans = m_view->colours()->spans(block);
    if (!spans.isEmpty()) {
        QList<QTextLayout::FormatRange> ranges;
        ranges.reserve(spans.size());
        for (const CodeSpan& span : spans) {
            if (span.kind != CodeKind::Plain) {
                QTextCharFormat format;
                format.setForeground(codeColour(span.kind));
                ranges.append({span.start, span.length, format});
            }
        }
        layout->setFormats(ranges);
    }
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(m_codeWidth);
        line.setPosition(QPointF(0, 0)); // placed on its row when drawn
    }
    layout->endLayout();
    m_layout = std::move(layout);
    m_layoutBlock = blockNumber;
    return m_layout.get();
}

void ListingPrint::contentsChange(int position, int removed, int added) {
    if (!isRunning()) {
        return;
    }
    // Lines added or removed before where the print has read move every place it has found. A
    // change of the same length is a line coloured again, or text typed over: printed as it is.
    if (removed != added && position < m_countedEnd) {
        end(Outcome::TextChanged);
        return;
    }
    // Drop the line kept: it may be the one that changed.
    m_layout.reset();
    m_layoutBlock = -1;
    if (m_phase == Phase::Counting && !m_timer.isActive()) {
        m_timer.start(); // more of the file came in
    }
}

void ListingPrint::end(Outcome outcome) {
    if (!isRunning()) {
        return;
    }
    m_phase = Phase::Idle;
    m_timer.stop();
    m_layout.reset();
    m_layoutBlock = -1;
    if (m_painter != nullptr) {
        if (outcome == Outcome::Printed) {
            if (!m_painter->end()) {
                outcome = Outcome::Failed;
            }
        } else {
            m_printer->abort();
            m_painter->end();
        }
        m_painter.reset();
    } else if (outcome == Outcome::Printed) {
        // Nothing in the range asked for: the printer still gets its (empty) job.
        QPainter empty;
        if (!empty.begin(m_printer) || !empty.end()) {
            outcome = Outcome::Failed;
        }
    }
    if (outcome != Outcome::Printed && m_printer->outputFormat() == QPrinter::PdfFormat && m_pageBegun) {
        // A file begun and not finished is no PDF.
        QFile::remove(m_printer->outputFileName());
    }
    m_pageBegun = false;
    emit finished(outcome);
}

} // namespace velnor
