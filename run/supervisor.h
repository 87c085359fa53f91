#pragma once

#include "run/runreport.h"

#include <QByteArray>

namespace velnor {

// The bounds a student's program runs within, so that a runaway loop or allocation cannot hang
// or swamp the machine. A program waiting for input uses no processor time and is not stopped.
struct RunLimits {
    int cpuSeconds = 10;
    int memoryMiB = 1024;
    int outputMiB = 4;
};

// Runs program (in the current folder) on a terminal of its own, relaying input (the runner's
// standard input) to it and its output to `shown` (the runner's standard output), so that it sees a
// terminal (its prompts show, its input echoes) however the runner's own streams are made. Stops it
// at a limit. Returns how it ended; the output it wrote, bounded, goes to output.
RunEnd superviseProgram(const QByteArray& program, const RunLimits& limits, int input, int shown, QByteArray* output);

} // namespace velnor
