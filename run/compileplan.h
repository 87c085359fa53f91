#pragma once

#include "core/sourcelanguage.h"

#include <QString>
#include <QStringList>

namespace velnor {

// One call of the compiler: the program and its arguments as a list, never a shell string.
struct CompilerCall {
    QString program;
    QStringList arguments;
};

// What a run compiles and where, all inside the run's own folder: the student's text as
// `sourceName`, the object and the program beside it. `includeFolder` is the folder (relative to
// the run's folder) that stands for the source's own folder, so that its local headers are found.
struct CompilePlan {
    SourceLanguage language = SourceLanguage::None;
    QString sourceName;
    QString includeFolder;
    QString objectName = QStringLiteral("program.o");
    QString programName = QStringLiteral("program");
};

// The compiler for a language: gcc for C, g++ for C++.
QString compilerFor(SourceLanguage language);

// The compile step (-c, GCC's JSON diagnostics on standard error) and the link step (whose
// messages are plain text), both run in the run's folder with LC_ALL=C.UTF-8.
CompilerCall compileCall(const CompilePlan& plan);
CompilerCall linkCall(const CompilePlan& plan);

} // namespace velnor
