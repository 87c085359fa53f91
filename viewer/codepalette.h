#pragma once

#include "viewer/codelexer.h"

#include <QColor>

namespace velnor {

// The colour of each kind of C/C++ token, in the viewer and (the same values, in
// course/info/curs.css) in the lessons' code blocks. Plain text is black. Each colour is dark
// enough to keep a contrast of 4.5:1 (WCAG 2.1 AA) on white, on the lessons' code background
// #f7f9fc, and under the find marks' yellow and orange; the orange allows a relative luminance of
// about 0.057 at most, which leaves only dark colours, told apart by their hue.
QColor codeColour(CodeKind kind);

// The same kinds for the dark reading: light colours, each keeping 4.5:1 on DarkTextBackground.
QColor darkCodeColour(CodeKind kind);
inline const QColor DarkTextBackground(0x1e, 0x1f, 0x22);

} // namespace velnor
