#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QPlainTextEdit;

namespace velnor {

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

    // Replaces the edit's text with text, stopping a fill under way.
    void start(QString text);
    // Stops a fill under way; the edit keeps what it shows.
    void stop();
    bool isRunning() const { return m_timer.isActive(); }

signals:
    // The whole text is in the edit (also when start() put it all in at once).
    void finished();

private:
    // Where the slice that begins at `from` ends: after the first line end at least a slice's
    // length on, so that a CR LF pair or a surrogate pair is never cut.
    qsizetype sliceEnd(qsizetype from) const;
    void fillSome();
    void finish();

    QPlainTextEdit* m_edit;
    QString m_text;
    qsizetype m_done = 0;
    bool m_undo = true; // the document's undo setting before the fill
    QTimer m_timer;
};

} // namespace velnor
