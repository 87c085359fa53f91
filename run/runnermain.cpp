// velnor-runner: what the terminal of a student's run executes. It runs the compiled program
// within its limits, says in Romanian how it ended and what a sanitizer found, leaves the
// status in the run's folder for the window, and waits for Enter before the terminal closes.

#include "run/runreport.h"
#include "run/supervisor.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "folosire: velnor-runner PROGRAM SURSA\n");
        return 2;
    }
    const QByteArray program = argv[1];
    const QString sourceName = QString::fromUtf8(argv[2]);
    std::printf("Rulare cu verificarea memoriei si a calculelor (AddressSanitizer, UndefinedBehaviorSanitizer).\n");
    std::fflush(stdout);

    QByteArray output;
    const velnor::RunEnd end =
        velnor::superviseProgram(program, velnor::RunLimits(), STDIN_FILENO, STDOUT_FILENO, &output);
    const velnor::SanitizerFinding finding = velnor::findSanitizerReport(output, sourceName);

    const QString summary = velnor::sanitizerSummaryLine(finding);
    std::printf("\n");
    if (!summary.isEmpty()) {
        std::printf("%s\n", summary.toUtf8().constData());
    }
    std::printf("%s\n", velnor::runEndLine(end).toUtf8().constData());
    std::fflush(stdout);

    // Written whole or not at all: the window reads it when it appears.
    QSaveFile status(QStringLiteral("status"));
    if (status.open(QIODevice::WriteOnly)) {
        status.write(velnor::encodeRunStatus(end, finding));
        status.commit();
    }
    std::printf("Apasati Enter pentru a inchide fereastra.");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
