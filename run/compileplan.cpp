#include "run/compileplan.h"

namespace velnor {

namespace {

// Every warning a beginner should see, debug information for the sanitizers' lines, and the
// sanitizers themselves: a plain build runs an overrun or a use after free silently.
QStringList commonFlags() {
    return {QStringLiteral("-Wall"),
            QStringLiteral("-Wextra"),
            QStringLiteral("-g"),
            QStringLiteral("-O0"),
            QStringLiteral("-fsanitize=address,undefined"),
            QStringLiteral("-fno-omit-frame-pointer")};
}

} // namespace

QString compilerFor(SourceLanguage language) {
    switch (language) {
    case SourceLanguage::C:
        return QStringLiteral("gcc");
    case SourceLanguage::Cxx:
        return QStringLiteral("g++");
    case SourceLanguage::None:
        break;
    }
    return {};
}

CompilerCall compileCall(const CompilePlan& plan) {
    QStringList arguments;
    arguments << (plan.language == SourceLanguage::C ? QStringLiteral("-std=c17") : QStringLiteral("-std=c++17"));
    arguments << commonFlags();
    arguments << QStringLiteral("-fdiagnostics-format=json");
    if (!plan.includeFolder.isEmpty()) {
        arguments << QStringLiteral("-I") << plan.includeFolder;
    }
    // "--" is not understood by GCC; "./" keeps a name that begins with "-" a file name.
    arguments << QStringLiteral("-c") << QStringLiteral("./") + plan.sourceName << QStringLiteral("-o")
              << plan.objectName;
    return {compilerFor(plan.language), arguments};
}

CompilerCall linkCall(const CompilePlan& plan) {
    QStringList arguments = commonFlags();
    arguments << plan.objectName << QStringLiteral("-o") << plan.programName;
    if (plan.language == SourceLanguage::C) {
        arguments << QStringLiteral("-lm");
    }
    return {compilerFor(plan.language), arguments};
}

} // namespace velnor
