#pragma once

#include <QByteArray>
#include <QString>

namespace velnor {

// How a run ended, as the runner saw it.
struct RunEnd {
    enum class How { Exited, Signalled, CpuLimit, OutputLimit, MemoryLimit, NotStarted };
    How how = How::Exited;
    int code = 0; // the exit code, the signal, or the start's errno
};

// The Romanian line the terminal shows when the program has ended: "Programul s-a terminat
// (cod 0).", "Programul s-a terminat cu codul 3.", "Programul a fost oprit: ...".
QString runEndLine(const RunEnd& end);

// What a signal means, in Romanian ("acces la o adresa de memorie nepermisa" for SIGSEGV).
QString signalMeaning(int signal);

// What a sanitizer reported, read from the program's output.
struct SanitizerFinding {
    QString kind; // in Romanian: "scriere in afara tabloului", ...; empty when nothing was reported
    int line = 0; // the line of the student's source it names (0 when none)
    int column = 0;
};

// The first report of AddressSanitizer, UndefinedBehaviorSanitizer or LeakSanitizer in output,
// and the first line of sourceName its stack or its place names.
SanitizerFinding findSanitizerReport(const QByteArray& output, const QString& sourceName);

// The summary line the terminal shows after such a report.
QString sanitizerSummaryLine(const SanitizerFinding& finding);

// The run's status as the runner writes it to its folder and the window reads it back.
QByteArray encodeRunStatus(const RunEnd& end, const SanitizerFinding& finding);
bool decodeRunStatus(const QByteArray& text, RunEnd* end, SanitizerFinding* finding);

} // namespace velnor
