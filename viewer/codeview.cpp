#include "viewer/codeview.h"

#include "viewer/codecolours.h"
#include "viewer/codepalette.h"
#include "viewer/linelayout.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QThreadPool>
#include <QToolTip>
#include <algorithm>

namespace velnor {

namespace {

// Quiet numbers: grey on a pale grey, 4.7:1; the marked line's in black.
const QColor kMarginBackground(240, 240, 240);
const QColor kNumber(107, 107, 107);
const QColor kMarkedNumber(0, 0, 0);
constexpr int kPadding = 4; // pixels each side of the numbers

// The width a window needs to show its whole title as a window manager draws it: the title with the
// application's name that Qt adds to it, in the title bar's font, beside the manager's buttons.
int titleWidth(const QString& title) {
    QString shown = title;
    const QString name = QGuiApplication::applicationDisplayName();
    if (!name.isEmpty() && !shown.endsWith(name)) {
        shown += QStringLiteral(" \u2014 ") + name;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The window's icon and its three buttons, each about a square of the bar's height, and margins.
    return metrics.horizontalAdvance(shown) + 6 * (metrics.height() + 8);
}

int digitsOf(int number) {
    int digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

} // namespace

class CodeView::Margin final : public QWidget {
public:
    explicit Margin(CodeView* view) : QWidget(view), m_view(view) {}

protected:
    void paintEvent(QPaintEvent* event) override { m_view->paintMargin(event); }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const QString text = m_view->m_marks.textOf(m_view->lineAt(help->pos().y()));
            if (text.isEmpty()) {
                QToolTip::hideText();
            } else {
                QToolTip::showText(help->globalPos(), text, this);
            }
            return true;
        }
        return QWidget::event(event);
    }

private:
    CodeView* m_view;
};

CodeView::CodeView(QWidget* parent)
    : QPlainTextEdit(parent), m_margin(new Margin(this)),
      m_goToLine(new QAction(QStringLiteral("Mergi la linia..."), this)) {
    // A document whose lines are laid out one at a time as they are edited; the colours follow it.
    setDocument(emptyDocumentLike(document()));
    setLineWrapMode(QPlainTextEdit::NoWrap); // as LineLayout lays lines out
    m_colours = new CodeColours(this);
    m_margin->setObjectName(QStringLiteral("lineNumbers"));
    m_margin->setAccessibleName(QStringLiteral("Numerele liniilor"));
    m_goToLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m_goToLine->setShortcutContext(Qt::WidgetShortcut);
    addAction(m_goToLine);
    connect(m_goToLine, &QAction::triggered, this, &CodeView::askForLine);
    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeView::updateMargin);
    connect(this, &QPlainTextEdit::cursorPositionChanged, m_margin, qOverload<>(&QWidget::update));
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0) {
            m_margin->scroll(0, dy);
        } else {
            m_margin->update(0, rect.y(), m_margin->width(), rect.height());
        }
    });
    updateMargin();
}

void CodeView::setDarkReading(bool dark) {
    if (dark == m_dark) {
        return;
    }
    m_dark = dark;
    QPalette colours = palette();
    const QPalette usual = QApplication::palette(this);
    colours.setColor(QPalette::Base, dark ? DarkTextBackground : usual.color(QPalette::Base));
    colours.setColor(QPalette::Text, dark ? darkCodeColour(CodeKind::Plain) : usual.color(QPalette::Text));
    setPalette(colours);
    m_colours->setDark(dark);
}

void CodeView::setLineDigits(int digits) {
    m_digits = std::max(2, digits);
    updateMargin();
}

void CodeView::addUnnumbered(int blockNumber) {
    if (m_unnumbered.isEmpty() || m_unnumbered.constLast() < blockNumber) {
        m_unnumbered.append(blockNumber);
        m_margin->update();
    }
}

void CodeView::clearUnnumbered() {
    m_unnumbered.clear();
    m_margin->update();
}

int CodeView::lineNumber(int blockNumber) const {
    const auto at = std::lower_bound(m_unnumbered.cbegin(), m_unnumbered.cend(), blockNumber);
    if (at != m_unnumbered.cend() && *at == blockNumber) {
        return 0;
    }
    return blockNumber + 1 - int(at - m_unnumbered.cbegin());
}

int CodeView::lineCount() const {
    const int blocks = blockCount();
    const auto shown = std::lower_bound(m_unnumbered.cbegin(), m_unnumbered.cend(), blocks);
    return blocks - int(shown - m_unnumbered.cbegin());
}

int CodeView::blockOfLine(int line) const {
    int block = line - 1;
    for (const int unnumbered : m_unnumbered) {
        if (unnumbered > block) {
            break;
        }
        ++block;
    }
    return std::min(block, blockCount() - 1);
}

int CodeView::lineDigits() const {
    return std::max(m_digits, digitsOf(lineCount()));
}

int CodeView::marginWidth() const {
    return 2 * kPadding + fontMetrics().horizontalAdvance(QLatin1Char('9')) * lineDigits();
}

int CodeView::markedLine() const {
    for (QTextBlock block = textCursor().block(); block.isValid(); block = block.previous()) {
        if (const int line = lineNumber(block.blockNumber()); line > 0) {
            return line;
        }
    }
    return 0;
}

void CodeView::setTopRoom(int pixels) {
    m_topRoom = std::max(0, pixels);
    updateMargin();
}

void CodeView::updateMargin() {
    const int width = marginWidth();
    if (viewportMargins() != QMargins(width, m_topRoom, 0, 0)) {
        setViewportMargins(width, m_topRoom, 0, 0);
    }
    const QRect inside = contentsRect();
    m_margin->setGeometry(inside.left(), inside.top() + m_topRoom, width, viewport()->height());
    m_margin->update();
}

void CodeView::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    updateMargin();
}

void CodeView::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        updateMargin();
    }
}

void CodeView::paintMargin(QPaintEvent* event) {
    QPainter painter(m_margin);
    painter.fillRect(event->rect(), kMarginBackground);
    painter.setFont(font());
    QFont marked = font();
    marked.setBold(true);
    const int markedBlock = textCursor().blockNumber();
    const int right = m_margin->width() - kPadding;
    const int lineHeight = fontMetrics().height();
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    while (block.isValid() && top <= event->rect().bottom()) {
        const qreal bottom = top + blockBoundingRect(block).height();
        const int line = lineNumber(block.blockNumber());
        if (block.isVisible() && bottom >= event->rect().top() && line > 0) {
            const bool isMarked = block.blockNumber() == markedBlock;
            if (const LineMark* mark = m_marks.strongest(line)) {
                LineMarks::paint(&painter, QRect(0, qRound(top), m_margin->width(), lineHeight), mark->kind);
            }
            painter.setPen(isMarked ? kMarkedNumber : kNumber);
            painter.setFont(isMarked ? marked : font());
            painter.drawText(QRect(0, qRound(top), right, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(line));
        }
        block = block.next();
        top = bottom;
    }
}

void CodeView::goToLine(int line) {
    const int shown = std::clamp(line, 1, std::max(1, lineCount()));
    QTextCursor cursor(document()->findBlockByNumber(blockOfLine(shown)));
    setTextCursor(cursor);
    centerCursor();
    setFocus(Qt::ShortcutFocusReason);
}

void CodeView::askForLine() {
    auto* dialog = new QInputDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("goToLine"));
    dialog->setWindowTitle(QStringLiteral("Mergi la linia"));
    dialog->setAccessibleName(QStringLiteral("Mergi la linia"));
    dialog->setInputMode(QInputDialog::IntInput);
    const int lines = std::max(1, lineCount());
    dialog->setIntRange(1, lines);
    dialog->setIntValue(std::max(1, markedLine()));
    dialog->setLabelText(QStringLiteral("Numarul liniei (1 - %1):").arg(lines));
    dialog->setOkButtonText(QStringLiteral("Mergi"));
    dialog->setCancelButtonText(QStringLiteral("Anuleaza"));
    if (auto* number = dialog->findChild<QSpinBox*>()) {
        number->setAccessibleName(QStringLiteral("Numarul liniei"));
    }
    // Wide enough for its whole title, which a window manager would otherwise cut. The box's layout
    // sets its size from its parts: the label is made that wide.
    if (auto* label = dialog->findChild<QLabel*>(); label != nullptr && dialog->layout() != nullptr) {
        const QMargins margins = dialog->layout()->contentsMargins();
        label->setMinimumWidth(titleWidth(dialog->windowTitle()) - margins.left() - margins.right());
    }
    connect(dialog, &QInputDialog::intValueSelected, this, &CodeView::goToLine);
    dialog->open();
}

int CodeView::lineAt(int y) const {
    const QTextBlock block = cursorForPosition(QPoint(0, y)).block();
    for (QTextBlock at = block; at.isValid(); at = at.previous()) {
        if (const int line = lineNumber(at.blockNumber()); line > 0) {
            return line;
        }
    }
    return 0;
}

void CodeView::setLineMarks(const QList<LineMark>& marks) {
    m_marks.set(marks);
    QStringList described;
    for (const LineMark& mark : m_marks.all()) {
        described.append(mark.text);
    }
    m_margin->setAccessibleDescription(described.join(QLatin1Char('\n')));
    m_margin->update();
}

void CodeView::goToLineColumn(int line, int column) {
    goToLine(line);
    QTextCursor cursor = textCursor();
    // A column past the line's end (or in a piece the reading broke off) stays on the line.
    const int length = cursor.block().length() - 1;
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::clamp(column - 1, 0, std::max(0, length)));
    setTextCursor(cursor);
}

void CodeView::addMenuAction(QAction* action) {
    m_menuActions.append(action);
    addAction(action);
}

void CodeView::contextMenuEvent(QContextMenuEvent* event) {
    // As the edit's own menu: shown without a loop of its own, gone once closed.
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();
    menu->addAction(m_goToLine);
    menu->addActions(m_menuActions);
    menu->popup(event->globalPos());
}

void CodeView::dropText() {
    // No cursor may point into the old text once another thread frees it.
    setExtraSelections({});
    QTextDocument* old = document();
    QTextDocument* fresh = emptyDocumentLike(old);
    // Not the edit's any more, so that setDocument does not delete it here.
    old->setParent(nullptr);
    setDocument(fresh);
    m_colours->followDocument(old);
    emit documentReplaced();
    // Nothing here hears from it again; QTextDocument is reentrant, so another thread may free it.
    old->disconnect();
    old->documentLayout()->disconnect();
    old->moveToThread(nullptr);
    QThreadPool::globalInstance()->start([old] { delete old; });
}

QTextDocument* CodeView::emptyDocumentLike(const QTextDocument* like) {
    auto* fresh = new QTextDocument(this);
    fresh->setDocumentLayout(new LineLayout(fresh));
    fresh->setDefaultFont(like->defaultFont());
    fresh->setDefaultTextOption(like->defaultTextOption());
    fresh->setDocumentMargin(like->documentMargin());
    fresh->setUndoRedoEnabled(like->isUndoRedoEnabled());
    return fresh;
}

} // namespace velnor
