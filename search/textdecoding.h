#pragma once

#include <QByteArrayView>
#include <QString>

namespace velnor {

// Course files come from Romanian systems: UTF-8 now, windows-1250 before. A file's bytes are
// read as UTF-8 wherever they are valid UTF-8, and every other byte as windows-1250, stretch by
// stretch: one bad byte in a UTF-8 file spoils only itself, and an old file reads as its author
// wrote it. No byte is lost (a byte order mark is kept as U+FEFF); the file is never changed.
QString decodeText(QByteArrayView bytes);

// How many bytes at the end of bytes begin a UTF-8 sequence that more bytes could complete.
qsizetype unfinishedUtf8(QByteArrayView bytes);

enum class ControlsShown {
    All,           // every control character, line breaks and tabs too (a file's name)
    ButLineBreaks, // all but TAB, LF and CR (a file's text)
};

// The text with its control characters shown as visible symbols: C0 controls and DEL as the
// Unicode control pictures (U+2400-U+2421); C1 controls and the characters that show nothing yet
// change what is read as U+FFFD: the direction marks and embeddings (U+061C, U+200E, U+200F,
// U+202A-U+202E, U+2066-U+2069), the zero-width characters (U+200B-U+200D, U+2060, U+FEFF) and
// the line and paragraph separators (U+2028, U+2029). Each character stands for one, so that
// positions and lines stay as they were. A layout of controls is slow, and the direction marks
// would reorder what the student reads ("int b<LRM><RLM><ALM> = 2;" drawn as "int b2 = ;").
QString withVisibleControls(QString text, ControlsShown which);

} // namespace velnor
