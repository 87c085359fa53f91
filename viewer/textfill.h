#pragma once

#include "search/filetextstream.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <memory>

class QPlainTextEdit;
class QTextCursor;

namespace velnor {

class FileTextReader;

// Puts a text into a plain-text edit a slice at a time, so that a large file shows at once and
// the window stays responsive while the rest goes in. Building the edit's document costs about
// the same either way (a few seconds for 50 MB); done in one piece it would hold the window for
// all that time.
//
// The first slice goes in before start() returns, so a text of up to one slice is complete by
// then; later slices come from the event loop, a few milliseconds' worth at a time, always at
// the end of the text. When the fill is over the edit is as setPlainText(text) leaves it: the
// same text, the cursor at the start, nothing to undo, not modified.
class TextFill final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextFill)

public:
    // The fill lives as long as the edit: it is the edit's child.
    explicit TextFill(QPlainTextEdit* edit);
    ~TextFill() override;

    // Replaces the edit's text with text, stopping a fill under way.
    void start(QString text);
    // The same with the text of the file at path (raw bytes) as FileTextStream gives it. Its first
    // piece is read before this returns, so a file of up to a mebibyte is complete by then; the
    // rest is read on a thread of its own and goes in as it comes. False, with the edit untouched
    // and nothing under way, when the file cannot be opened as a regular file.
    bool startFile(const QByteArray& path);
    // The same with the text of a file already opened (FileTextStream).
    bool startFile(std::unique_ptr<FileTextStream> stream);
    // Stops a fill under way, the reading of its file included; the edit keeps what it shows.
    void stop();
    bool isRunning() const { return m_running; }
    // The size in bytes of the file startFile() last opened, as it was then.
    qint64 fileSize() const { return m_fileSize; }

signals:
    // The whole text is in the edit (also when start() put it all in at once).
    void finished();
    // Block `blockNumber` shows no line of the file's own (FileTextStream::Piece::unnumbered).
    void unnumbered(int blockNumber);

private:
    // Shows the first slice of text in place of the edit's text, as setPlainText would.
    void showFirstSlice(QString text, QList<qsizetype> unnumbered = {});
    // Goes on from the event loop, or finishes when there is nothing more to come.
    void goOn();
    // Where the slice that begins at `from` ends: after the first line end at least a slice's
    // length on, so that a CR LF pair or a surrogate pair is never cut.
    qsizetype sliceEnd(qsizetype from) const;
    // Makes the next piece of the file's text the one to put in; false when none is there yet.
    bool takePiece();
    // Tells the unnumbered blocks of the piece's text that is now in the edit.
    void tellUnnumbered();
    void fillSome();
    // Puts a slice in at the end of the edit's text.
    void append(QTextCursor& end, const QString& slice);
    void finish();

    QPlainTextEdit* m_edit;
    QString m_text; // the piece going in
    qsizetype m_done = 0;
    QList<qsizetype> m_unnumbered;              // the piece's, FileTextStream::Piece::unnumbered
    qsizetype m_told = 0;                       // how many of them were told
    int m_pieceStart = 0;                       // where the piece starts in the edit's text
    std::unique_ptr<FileTextReader> m_reader;   // while a file's text is still read
    std::deque<FileTextStream::Piece> m_pieces; // read and not yet begun
    qint64 m_fileSize = 0;
    bool m_readerDone = false;
    bool m_running = false;
    bool m_undo = true; // the document's undo setting before the fill
    QTimer m_timer;
};

} // namespace velnor
