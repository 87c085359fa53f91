// Times what F9 costs beside the compiler: for every example of the bundled course, from the start
// of a run (CodeRun::start, as F9 calls it) to the program's first output, and the same work done
// by gcc or g++ alone (the same compile and link calls, then the program started directly), median
// of R runs each, side by side. Velnor's own time is the difference: writing the text, reading the
// diagnostics, starting the runner. The terminal's own start (the one the program would choose, running
// `true`) is timed on its own line when there is a display.
//
//   velnor-run-bench [--runs R] [COURSE_FOLDER]

#include "run/coderun.h"
#include "run/compileplan.h"
#include "system/programlauncher.h"
#include "system/terminal.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace velnor;

namespace {

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Waits until done() or the bound, serving events.
template <typename Done> bool serve(Done done, int ms) {
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(ms);
    QTimer poke;
    QObject::connect(&poke, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        }
    });
    poke.start(0);
    loop.exec();
    return done();
}

// A process's first output after its start, in ms; -1 when none within the bound.
double firstOutput(QProcess* process, const QElapsedTimer& clock, const QByteArray& after) {
    QByteArray seen;
    double at = -1;
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, [&] {
        seen += process->readAllStandardOutput();
        const qsizetype mark = after.isEmpty() ? 0 : seen.indexOf(after);
        if (at < 0 && mark >= 0 && seen.size() > mark + after.size()) {
            at = clock.nsecsElapsed() / 1e6;
        }
    });
    serve([&] { return at >= 0 || process->state() == QProcess::NotRunning; }, 30000);
    if (at < 0 && process->state() == QProcess::NotRunning) {
        seen += process->readAllStandardOutput();
        const qsizetype mark = after.isEmpty() ? 0 : seen.indexOf(after);
        if (mark >= 0 && seen.size() > mark + after.size()) {
            at = clock.nsecsElapsed() / 1e6;
        }
    }
    process->kill();
    process->waitForFinished();
    return at;
}

// F9's way: a run, its runner started as the terminal would start it (here without one).
double throughVelnor(const QByteArray& text, const QString& fileName, const QString& folder, double* compiled) {
    QTemporaryDir runs;
    CodeRun run(nullptr, runs.path());
    std::unique_ptr<QProcess> runner;
    QElapsedTimer clock;
    run.setTerminalStarter(
        [&](const QString& program, const QStringList& arguments, const QString& in, const QString&) {
            runner = std::make_unique<QProcess>();
            runner->setWorkingDirectory(in);
            runner->start(program, arguments);
            return QString();
        });
    bool done = false;
    QObject::connect(&run, &CodeRun::compiled, [&] {
        *compiled = clock.nsecsElapsed() / 1e6;
        done = true;
    });
    clock.start();
    run.start(text, fileName, QFile::encodeName(folder));
    serve([&] { return done; }, 60000);
    if (runner == nullptr) {
        return -1;
    }
    // The runner's first line is its own; the program's output follows it.
    return firstOutput(runner.get(), clock, QByteArrayLiteral("UndefinedBehaviorSanitizer).\n"));
}

// The compiler alone: the same two calls, then the program itself.
double compilerAlone(const QByteArray& text, const QString& fileName, const QString& folder, double* compiled) {
    QTemporaryDir dir;
    CompilePlan plan;
    plan.language = sourceLanguage(fileName);
    plan.sourceName = fileName;
    plan.includeFolder = folder;
    QFile source(dir.filePath(fileName));
    source.open(QIODevice::WriteOnly);
    source.write(text);
    source.close();
    QElapsedTimer clock;
    clock.start();
    for (const CompilerCall& call : {compileCall(plan), linkCall(plan)}) {
        QProcess gcc;
        gcc.setWorkingDirectory(dir.path());
        gcc.start(call.program, call.arguments);
        gcc.waitForFinished(60000);
        if (gcc.exitCode() != 0) {
            return -1;
        }
    }
    *compiled = clock.nsecsElapsed() / 1e6;
    QProcess program;
    program.setWorkingDirectory(dir.path());
    program.start(dir.filePath(plan.programName), {});
    return firstOutput(&program, clock, {});
}

double terminalStart() {
    const QString terminal = findTerminal();
    if (terminal.isEmpty() || qEnvironmentVariableIsEmpty("DISPLAY")) {
        return -1;
    }
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.start(terminal,
                  terminalArguments(terminal, QStringLiteral("true"), QDir::currentPath(), {QStringLiteral("true")}));
    process.waitForFinished(30000);
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 5;
    QString course = QStringLiteral(VELNOR_COURSE_SOURCE);
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs") && i + 1 < args.size()) {
            runs = std::max(1, args[++i].toInt());
        } else {
            course = args[i];
        }
    }
    QStringList sources;
    QDirIterator it(course, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (sourceLanguage(QFileInfo(path).fileName()) != SourceLanguage::None) {
            sources.append(path);
        }
    }
    sources.sort();
    std::printf("F9 to the program's first output, median of %d, in ms (Velnor's own = Velnor - compiler alone)\n",
                runs);
    std::printf("%-26s %12s %12s %12s %12s %10s %10s\n", "example", "velnor:built", "alone:built", "velnor:out",
                "alone:out", "own:built", "own:out");
    std::vector<double> ownBuilt;
    std::vector<double> ownOut;
    for (const QString& path : sources) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray text = file.readAll();
        const QString name = QFileInfo(path).fileName();
        const QString folder = QFileInfo(path).path();
        std::vector<double> vBuilt, aBuilt, vOut, aOut;
        for (int r = 0; r < runs; ++r) {
            // Alternating, so that a warm cache favours neither.
            double built = 0;
            vOut.push_back(throughVelnor(text, name, folder, &built));
            vBuilt.push_back(built);
            aOut.push_back(compilerAlone(text, name, folder, &built));
            aBuilt.push_back(built);
        }
        const double own1 = median(vBuilt) - median(aBuilt);
        const double own2 = median(vOut) - median(aOut);
        ownBuilt.push_back(own1);
        ownOut.push_back(own2);
        std::printf("%-26s %12.1f %12.1f %12.1f %12.1f %10.1f %10.1f\n", qPrintable(name), median(vBuilt),
                    median(aBuilt), median(vOut), median(aOut), own1, own2);
    }
    std::printf("Velnor's own time, median over the examples: %.1f ms until built, %.1f ms until the first output\n",
                median(ownBuilt), median(ownOut));
    const double terminal = terminalStart();
    if (terminal >= 0) {
        std::printf("terminal's own start (%s running true): %.1f ms\n", qPrintable(findTerminal()), terminal);
    } else {
        std::printf("terminal's own start: no display or no terminal\n");
    }
    return 0;
}
