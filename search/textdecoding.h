#pragma once

#include <QByteArrayView>
#include <QString>

namespace velnor {

// Course files come from Romanian systems: UTF-8 now, windows-1250 before. A file's bytes are
// read as UTF-8 wherever they are valid UTF-8, and every other byte as windows-1250, stretch by
// stretch: one bad byte in a UTF-8 file spoils only itself, and an old file reads as its author
// wrote it. No byte is lost; the file is never changed.
QString decodeText(QByteArrayView bytes);

// How many bytes at the end of bytes begin a UTF-8 sequence that more bytes could complete.
qsizetype unfinishedUtf8(QByteArrayView bytes);

enum class ControlsShown {
    All,           // every control character, line breaks and tabs too (a file's name)
    ButLineBreaks, // all but TAB, LF and CR (a file's text)
};

// The text with its control characters shown as visible symbols: C0 controls and DEL as the
// Unicode control pictures (U+2400-U+2421), C1 controls and the bidirectional controls (U+202A-
// U+202E, U+2066-U+2069) as U+FFFD. A layout of such characters is slow, and bidirectional ones
// could reorder what the student reads.
QString withVisibleControls(QString text, ControlsShown which);

} // namespace velnor
