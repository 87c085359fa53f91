/*
 * Builds small C programs with the run's own compiler calls and runs them for real, to check how
 * each way of ending is recognised and worded. build leaves the program in a temporary folder, and
 * run hands it to superviseProgram, which returns a RunEnd and fills in the output. runEndLine
 * then words the end, and findSanitizerReport looks in the output for a bug's kind and line. One
 * test needs no program and only encodes and decodes a status. The last starts the runner itself
 * and talks to it through pipes, as a terminal would.
 */
#include "run/compileplan.h"
#include "run/runreport.h"
#include "run/supervisor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace velnor;

namespace {

// Compiles and links a C source in folder with the run's own flags; false when it does not build.
bool build(const QTemporaryDir& folder, const QByteArray& text) {
    CompilePlan plan;
    plan.language = SourceLanguage::C;
    plan.sourceName = QStringLiteral("ex.c");
    QFile source(folder.filePath(plan.sourceName));
    if (!source.open(QIODevice::WriteOnly)) {
        return false;
    }
    source.write(text);
    source.close();
    // The order matters: linking needs the object the compile call leaves in the folder. The first
    // call that fails ends the build.
    for (const CompilerCall& call : {compileCall(plan), linkCall(plan)}) {
        QProcess gcc;
        gcc.setWorkingDirectory(folder.path());
        gcc.start(call.program, call.arguments);
        // The wait is tested first, because the exit code means nothing for a compiler that did
        // not start or finish.
        if (!gcc.waitForFinished(60000) || gcc.exitCode() != 0) {
            return false;
        }
    }
    return true;
}

// Runs the built program under the supervisor with input given whole, its shown output thrown away.
RunEnd run(const QTemporaryDir& folder, const QByteArray& input, const RunLimits& limits, QByteArray* output) {
    // The read end, pipeFds[0], becomes the program's input; the test writes to pipeFds[1].
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    // Written before anything reads, so the input must fit in the pipe's buffer, or this call
    // would block for good. The tests here send a few bytes at most.
    EXPECT_EQ(write(pipeFds[1], input.constData(), static_cast<size_t>(input.size())), input.size());
    // With the write end closed, the program meets the end of its input after the last byte
    // instead of waiting for more.
    close(pipeFds[1]);
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const QString here = QDir::currentPath();
    // "./program" is looked up from the current directory, which belongs to the whole test
    // process. It is put back after the run so that later tests start from the same place.
    QDir::setCurrent(folder.path());
    const RunEnd end = superviseProgram(QByteArrayLiteral("./program"), limits, pipeFds[0], devNull, output);
    QDir::setCurrent(here);
    close(pipeFds[0]);
    close(devNull);
    return end;
}

} // namespace

TEST(Supervisor, programReadsItsInputAndPrints) {
    QTemporaryDir folder;
    ASSERT_TRUE(build(folder, "#include <stdio.h>\nint main(void) { int n; printf(\"n = \"); fflush(stdout);\n"
                              "if (scanf(\"%d\", &n) != 1) return 2; printf(\"dublu: %d\\n\", 2 * n); return 3; }\n"));
    QByteArray output;
    const RunEnd end = run(folder, "21\n", RunLimits(), &output);
    EXPECT_EQ(end.how, RunEnd::How::Exited);
    // The program returns 2 when it cannot read a number, so 3 together with the doubled 21 shows
    // that the input arrived.
    EXPECT_EQ(end.code, 3);
    EXPECT_TRUE(output.contains("dublu: 42")) << output.constData();
    EXPECT_EQ(runEndLine(end), QStringLiteral("Programul s-a terminat cu codul 3."));
}

// The classic beginner's bugs, each found with its kind and line by the sanitizers.
TEST(Supervisor, sanitizersFindTheBugOnItsLine) {
    const struct {
        const char* source;
        const char* kind;
        int line;
    } cases[] = {
        {"int main(void) {\n  int a[4];\n  for (int i = 0; i <= 4; i++)\n    a[i] = i;\n  return a[1];\n}\n",
         "indice in afara tabloului", 4},
        {"#include <stdlib.h>\nint main(void) {\n  int* p = malloc(4);\n  free(p);\n  return *p;\n}\n",
         "folosirea memoriei dupa free", 5},
        {"#include <limits.h>\nint main(int c, char** v) {\n  (void)v;\n  int x = INT_MAX - 1 + c;\n  return x * "
         "2;\n}\n",
         "depasire la un calcul cu intregi cu semn", 5},
        {"#include <stdlib.h>\nint main(void) {\n  void* p = malloc(100);\n  p = 0;\n  return p != 0;\n}\n",
         "memorie alocata si neeliberata", 3},
    };
    for (const auto& row : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(build(folder, row.source)) << row.source;
        QByteArray output;
        // How the program ended is ignored here; the finding is read from the output alone.
        run(folder, {}, RunLimits(), &output);
        // The source's name is passed because a report also lists calls inside the libraries, such
        // as malloc, while the line wanted is one in ex.c.
        const SanitizerFinding finding = findSanitizerReport(output, QStringLiteral("ex.c"));
        EXPECT_TRUE(finding.kind.startsWith(QString::fromUtf8(row.kind))) << finding.kind.toStdString() << "\n"
                                                                          << output.constData();
        EXPECT_EQ(finding.line, row.line) << row.source;
    }
}

TEST(Supervisor, endlessLoopStoppedByTheProcessorLimit) {
    QTemporaryDir folder;
    ASSERT_TRUE(build(folder, "int main(void) { volatile unsigned long n = 0; for (;;) n++; }\n"));
    RunLimits limits;
    // One second of processor time, not of waiting. The loop never sleeps or reads, so it uses
    // that second up quickly.
    limits.cpuSeconds = 1;
    QByteArray output;
    const RunEnd end = run(folder, {}, limits, &output);
    EXPECT_EQ(end.how, RunEnd::How::CpuLimit);
    EXPECT_TRUE(runEndLine(end).contains(QStringLiteral("procesorul")));
}

TEST(Supervisor, endlessOutputStoppedAtItsBound) {
    QTemporaryDir folder;
    ASSERT_TRUE(build(folder, "#include <stdio.h>\nint main(void) { for (;;) puts(\"fara sfarsit\"); }\n"));
    RunLimits limits;
    limits.outputMiB = 1;
    QByteArray output;
    const RunEnd end = run(folder, {}, limits, &output);
    EXPECT_EQ(end.how, RunEnd::How::OutputLimit);
    // The bound holds for the collected output too: 1 MiB is 1,048,576 bytes.
    EXPECT_LE(output.size(), 1024 * 1024);
}

TEST(Supervisor, aSignalIsSaidInRomanian) {
    QTemporaryDir folder;
    ASSERT_TRUE(build(folder, "#include <stdlib.h>\nint main(void) { abort(); }\n"));
    QByteArray output;
    const RunEnd end = run(folder, {}, RunLimits(), &output);
    // abort ends the program with a signal, so there is no exit code, and the end must not be
    // taken for an ordinary one.
    EXPECT_EQ(end.how, RunEnd::How::Signalled);
    EXPECT_TRUE(runEndLine(end).startsWith(QStringLiteral("Programul a fost oprit: programul s-a oprit singur")));
}

TEST(RunStatus, roundTrip) {
    // On Linux signal 11 is SIGSEGV, which goes with the NULL read in the finding below.
    const RunEnd end{RunEnd::How::Signalled, 11};
    SanitizerFinding finding;
    finding.kind = QStringLiteral("citire printr-un pointer NULL");
    finding.line = 7;
    finding.column = 3;
    RunEnd readEnd;
    SanitizerFinding readFinding;
    ASSERT_TRUE(decodeRunStatus(encodeRunStatus(end, finding), &readEnd, &readFinding));
    EXPECT_EQ(readEnd.how, end.how);
    EXPECT_EQ(readEnd.code, 11);
    EXPECT_EQ(readFinding.kind, finding.kind);
    EXPECT_EQ(readFinding.line, 7);
    // Text that is no status is refused by returning false, even when, as in the next line, it is
    // made up of numbers and a word.
    EXPECT_FALSE(decodeRunStatus("garbage", &readEnd, &readFinding));
    EXPECT_FALSE(decodeRunStatus("99 1 2 3 x", &readEnd, &readFinding));
}

// The runner as the terminal executes it: the program's output, the Romanian end line, the status
// file for the window, and Enter awaited before it ends.
TEST(Runner, runsTheProgramSaysHowItEndedAndLeavesItsStatus) {
    QTemporaryDir folder;
    ASSERT_TRUE(build(folder,
                      "#include <stdio.h>\nint main(void) { int n = 0; scanf(\"%d\", &n); printf(\"%d\\n\", n + 1); "
                      "return 0; }\n"));
    QProcess runner;
    runner.setWorkingDirectory(folder.path());
    runner.start(QStringLiteral(VELNOR_RUNNER), {QStringLiteral("./program"), QStringLiteral("ex.c")});
    ASSERT_TRUE(runner.waitForStarted());
    runner.write("41\n");
    ASSERT_TRUE(runner.waitForReadyRead(30000));
    QByteArray shown;
    // Output may come in several pieces, so they are joined until the prompt appears or 30 seconds
    // pass without more.
    while (!shown.contains("Apasati Enter") && runner.waitForReadyRead(30000)) {
        shown += runner.readAllStandardOutput();
    }
    // Takes whatever is still buffered, including output that had arrived before the loop took
    // anything.
    shown += runner.readAllStandardOutput();
    EXPECT_TRUE(shown.contains("42")) << shown.constData();
    EXPECT_TRUE(shown.contains("Programul s-a terminat (cod 0).")) << shown.constData();
    // The prompt alone does not prove that the runner waits; that it is still running before Enter
    // is sent does.
    EXPECT_EQ(runner.state(), QProcess::Running);
    runner.write("\n");
    runner.closeWriteChannel();
    ASSERT_TRUE(runner.waitForFinished(30000));
    // Read only after the runner has finished, from the folder it was started in.
    QFile status(folder.filePath(QStringLiteral("status")));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    RunEnd end;
    SanitizerFinding finding;
    ASSERT_TRUE(decodeRunStatus(status.readAll(), &end, &finding));
    EXPECT_EQ(end.how, RunEnd::How::Exited);
    EXPECT_EQ(end.code, 0);
}
