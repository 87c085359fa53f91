#include "viewer/textfill.h"

#include "search/filetextreader.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace velnor {

namespace {

// A slice is at least this many characters (about a thousand lines of code); the rest of the
// line goes with it.
constexpr qsizetype kSliceChars = 32 * 1024;
// Slices go in for about this long at each turn of the event loop.
constexpr qint64 kTurnMs = 20;

} // namespace

TextFill::TextFill(QPlainTextEdit* edit) : QObject(edit), m_edit(edit) {
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { fillSome(); });
}

TextFill::~TextFill() = default;

void TextFill::start(QString text) {
    stop();
    showFirstSlice(std::move(text));
    goOn();
}

bool TextFill::startFile(const QByteArray& path) {
    return startFile(std::make_unique<FileTextStream>(path));
}

bool TextFill::startFile(std::unique_ptr<FileTextStream> stream) {
    stop();
    if (!stream->isOpen()) {
        return false;
    }
    m_fileSize = stream->size();
    std::optional<FileTextStream::Piece> first = stream->next();
    if (first) {
        showFirstSlice(std::move(first->text), std::move(first->unnumbered));
    } else {
        showFirstSlice(QString());
    }
    if (!stream->atEnd()) {
        m_readerDone = false;
        // Called on the reading thread: the fill goes on from the event loop. The reader is gone
        // before the fill is, so the call never finds it deleted.
        m_reader = std::make_unique<FileTextReader>(std::move(stream), [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_running && !m_timer.isActive()) {
                        m_timer.start();
                    }
                },
                Qt::QueuedConnection);
        });
    }
    goOn();
    return true;
}

void TextFill::stop() {
    m_timer.stop();
    m_reader.reset();
    m_pieces.clear();
    m_text = QString();
    m_unnumbered.clear();
    if (m_running) {
        m_running = false;
        m_edit->document()->setUndoRedoEnabled(m_undo);
    }
}

void TextFill::showFirstSlice(QString text, QList<qsizetype> unnumbered) {
    m_text = std::move(text);
    m_unnumbered = std::move(unnumbered);
    m_told = 0;
    m_pieceStart = 0;
    m_done = sliceEnd(0);
    // Through setPlainText, which also puts the cursor at the start, scrolls to the top and
    // empties the undo history.
    m_edit->setPlainText(m_done == m_text.size() ? m_text : m_text.left(m_done));
    tellUnnumbered();
}

void TextFill::tellUnnumbered() {
    // The edit's text has the piece's characters one for one: a lone CR ends a block as LF does.
    for (; m_told < m_unnumbered.size() && m_unnumbered.at(m_told) < m_done; ++m_told) {
        emit unnumbered(m_edit->document()->findBlock(m_pieceStart + int(m_unnumbered.at(m_told))).blockNumber());
    }
}

void TextFill::goOn() {
    if (m_done == m_text.size() && m_reader == nullptr) {
        finish();
        return;
    }
    if (!m_running) {
        // No undo step for each slice: the history would hold the whole text again.
        QTextDocument* document = m_edit->document();
        m_undo = document->isUndoRedoEnabled();
        document->setUndoRedoEnabled(false);
        m_running = true;
    }
    m_timer.start();
}

qsizetype TextFill::sliceEnd(qsizetype from) const {
    if (m_text.size() - from <= kSliceChars) {
        return m_text.size();
    }
    const qsizetype lineEnd = m_text.indexOf(QLatin1Char('\n'), from + kSliceChars);
    return lineEnd < 0 ? m_text.size() : lineEnd + 1;
}

bool TextFill::takePiece() {
    if (m_pieces.empty() && m_reader != nullptr) {
        for (FileTextStream::Piece& piece : m_reader->take(m_readerDone)) {
            m_pieces.push_back(std::move(piece));
        }
        if (m_readerDone) {
            m_reader.reset();
        }
    }
    if (m_pieces.empty()) {
        return false;
    }
    FileTextStream::Piece piece = std::move(m_pieces.front());
    m_pieces.pop_front();
    m_text = std::move(piece.text);
    m_unnumbered = std::move(piece.unnumbered);
    m_told = 0;
    m_pieceStart = m_edit->document()->characterCount() - 1;
    m_done = 0;
    return true;
}

void TextFill::fillSome() {
    QElapsedTimer turn;
    turn.start();
    QTextCursor end(m_edit->document());
    end.movePosition(QTextCursor::End);
    do {
        if (m_done == m_text.size()) {
            if (!takePiece()) {
                break;
            }
            end.movePosition(QTextCursor::End); // after a new start, the end of the new text
        }
        const qsizetype to = sliceEnd(m_done);
        append(end, m_text.mid(m_done, to - m_done));
        m_done = to;
        tellUnnumbered();
    } while (turn.elapsed() < kTurnMs);
    // The turn may have ended with a piece: the reader then gives word only of pieces to come.
    if (m_done < m_text.size() || takePiece()) {
        return;
    }
    if (m_reader != nullptr) {
        m_timer.stop(); // until the reader has more
        return;
    }
    stop();
    finish();
}

void TextFill::append(QTextCursor& end, const QString& slice) {
    // The plain-text layout repaints the whole view for any change, and drawing a line shapes its
    // text anew: below the view, where the fill adds text, that repaint shows nothing new, yet with
    // long lines on the screen it took most of the fill's time. There the layout's signals are held
    // back and only its new size told, for the scroll bars.
    QAbstractTextDocumentLayout* layout = m_edit->document()->documentLayout();
    const QScrollBar* lines = m_edit->verticalScrollBar();
    // The view shows the lines from the bar's value on, a page of them; a block has one line or
    // more, so a block numbered past them is not on the screen.
    const bool belowTheView = m_edit->document()->blockCount() - 1 > lines->value() + lines->pageStep() + 1;
    if (!belowTheView) {
        end.insertText(slice);
        return;
    }
    {
        const QSignalBlocker quiet(layout);
        end.insertText(slice);
    }
    emit layout->documentSizeChanged(layout->documentSize());
}

void TextFill::finish() {
    m_text = QString();
    m_edit->document()->setModified(false);
    emit finished();
}

} // namespace velnor
