/*
 * Follows a source from its name to the explanations of its faults. compileCall turns a
 * CompilePlan into a program and arguments, the compile helper runs that real compiler in a
 * temporary folder, parseGccDiagnostics reads the JSON it prints, and explanationOf gives the
 * Romanian text for a diagnostic. The compiling tests therefore need gcc and g++ installed, and
 * they depend on the compiler's wording. The tests of names, of argument lists, of unreadable
 * output and of linker lines work on fixed strings and start no process.
 */
#include "run/compileplan.h"
#include "run/diagnostics.h"
#include "run/explanations.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace velnor;

namespace {

// Compiles text as plan says, in folder, as a run does; returns the compile step's standard error.
QByteArray compile(const QTemporaryDir& folder, const CompilePlan& plan, const QByteArray& text, int* exitCode) {
    // The plan's source name is relative, so the file must be written in the same folder the
    // compiler is started in below.
    QFile source(folder.filePath(plan.sourceName));
    EXPECT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(text);
    // Closing flushes QFile's buffer; a compiler started earlier could read a short or empty
    // source.
    source.close();
    const CompilerCall call = compileCall(plan);
    QProcess gcc;
    // Starts from the system's environment so that PATH still leads to the compiler. LC_ALL
    // outranks LANG and the other LC_ variables, so the developer's own locale does not choose the
    // language of the messages.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    gcc.setProcessEnvironment(environment);
    gcc.setWorkingDirectory(folder.path());
    gcc.start(call.program, call.arguments);
    // False after a minute, and also when the compiler could not be started; the exit code and the
    // errors read after that mean nothing. This is an EXPECT because a fatal ASSERT only works in
    // a function returning void.
    EXPECT_TRUE(gcc.waitForFinished(60000));
    *exitCode = gcc.exitCode();
    return gcc.readAllStandardError();
}

} // namespace

// The ending is compared with its case: "a.c" is C, "a.C" is C++ and "a.CPP" is neither. It must
// also belong to the file's own name: "dir.c/readme" has its ".c" in the folder, and "c" has no
// dot at all.
TEST(SourceLanguage, byTheNamesEnding) {
    const struct {
        const char* name;
        SourceLanguage language;
    } cases[] = {
        {"ex1.c", SourceLanguage::C},      {"ex1.cpp", SourceLanguage::Cxx},       {"a.cc", SourceLanguage::Cxx},
        {"a.cxx", SourceLanguage::Cxx},    {"a.C", SourceLanguage::Cxx},           {"stiva.h", SourceLanguage::None},
        {"l06.htm", SourceLanguage::None}, {"dir.c/readme", SourceLanguage::None}, {"c", SourceLanguage::None},
        {"a.CPP", SourceLanguage::None},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(sourceLanguage(QString::fromUtf8(row.name)), row.language) << row.name;
    }
}

TEST(CompileCall, cAndCxx_eachWithItsStandardSanitizersAndLocalHeaders) {
    CompilePlan plan;
    plan.language = SourceLanguage::C;
    // A name that begins with a dash would be read by gcc as an option. The call has to pass it as
    // "./-ex.c", which can only be a file.
    plan.sourceName = QStringLiteral("-ex.c");
    plan.includeFolder = QStringLiteral("sursa");
    const CompilerCall c = compileCall(plan);
    EXPECT_EQ(c.program, QStringLiteral("gcc"));
    for (const char* flag : {"-std=c17", "-Wall", "-Wextra", "-g", "-O0", "-fsanitize=address,undefined",
                             "-fno-omit-frame-pointer", "-fdiagnostics-format=json", "-c", "./-ex.c"}) {
        EXPECT_TRUE(c.arguments.contains(QString::fromUtf8(flag))) << flag;
    }
    // The folder is an argument of its own and must come straight after -I. Were both missing, the
    // comparison would be -1 with 0, so it fails then too.
    EXPECT_EQ(c.arguments.indexOf(QStringLiteral("sursa")), c.arguments.indexOf(QStringLiteral("-I")) + 1);
    EXPECT_TRUE(linkCall(plan).arguments.contains(QStringLiteral("-lm")));
    // Only the language changes; the name still ends in .c. The compiler and the standard thus
    // come from the plan's language and not from the file's ending.
    plan.language = SourceLanguage::Cxx;
    EXPECT_EQ(compileCall(plan).program, QStringLiteral("g++"));
    EXPECT_TRUE(compileCall(plan).arguments.contains(QStringLiteral("-std=c++17")));
    // g++ links the math library by itself, so only a C link has to ask for it.
    EXPECT_FALSE(linkCall(plan).arguments.contains(QStringLiteral("-lm")));
}

// The real compiler: two errors and a warning, each on its line and column, the missing ';' (seen
// at the next line's first word) and the undeclared name explained in Romanian.
TEST(GccDiagnostics, twoErrorsAndAWarning_eachPlacedAndTheCommonOnesExplained) {
    QTemporaryDir folder;
    CompilePlan plan;
    plan.language = SourceLanguage::C;
    plan.sourceName = QStringLiteral("ex.c");
    // Starts at the value the test does not expect, so the check below cannot pass unless compile
    // has stored a real exit code.
    int exitCode = 0;
    const QByteArray errors = compile(folder, plan,
                                      "#include <stdio.h>\n"
                                      "int main(void) {\n"
                                      "    int x = 5\n"
                                      "    int unused;\n"
                                      "    printf(\"%d\\n\", y);\n"
                                      "    return 0;\n"
                                      "}\n",
                                      &exitCode);
    EXPECT_NE(exitCode, 0);
    const QList<Diagnostic> found = parseGccDiagnostics(errors);
    // Finds the first error or warning on a line. With none there it returns a default Diagnostic,
    // so the checks that follow fail on its values instead of reading past the list.
    const auto at = [&](int line) {
        for (const Diagnostic& d : found) {
            if (d.line == line && d.kind != Diagnostic::Kind::Note) {
                return d;
            }
        }
        return Diagnostic();
    };
    EXPECT_EQ(
        std::count_if(found.begin(), found.end(), [](const Diagnostic& d) { return d.kind != Diagnostic::Kind::Note; }),
        3)
        << errors.constData();
    const Diagnostic semicolon = at(4);
    EXPECT_EQ(semicolon.kind, Diagnostic::Kind::Error);
    // Columns count from 1: four spaces put the word int at column 5.
    EXPECT_EQ(semicolon.column, 5);
    EXPECT_TRUE(explanationOf(semicolon).contains(QStringLiteral("Lipseste ';'")));
    const Diagnostic undeclared = at(5);
    EXPECT_EQ(undeclared.kind, Diagnostic::Kind::Error);
    // After four spaces, "printf(" fills columns 5 to 11, the six characters of the quoted format
    // 12 to 17, then come the comma and a space, so y stands at 20.
    EXPECT_EQ(undeclared.column, 20);
    EXPECT_TRUE(explanationOf(undeclared).contains(QStringLiteral("nu este declarat")));
    const Diagnostic unused = at(3);
    EXPECT_EQ(unused.kind, Diagnostic::Kind::Warning);
    EXPECT_EQ(unused.column, 9);
    EXPECT_EQ(unused.option, QStringLiteral("-Wunused-variable"));
    EXPECT_FALSE(explanationOf(unused).isEmpty());
}

// A source that compiles with warnings still gives an object to link.
TEST(GccDiagnostics, warningsOnly_compiles) {
    QTemporaryDir folder;
    CompilePlan plan;
    plan.language = SourceLanguage::Cxx;
    plan.sourceName = QStringLiteral("ex.cpp");
    int exitCode = 1;
    const QByteArray errors =
        compile(folder, plan, "int main() { int x = 3; if (x = 4) return 1; return 0; }\n", &exitCode);
    EXPECT_EQ(exitCode, 0);
    const QList<Diagnostic> found = parseGccDiagnostics(errors);
    // Fatal, because the lines below index the list.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].option, QStringLiteral("-Wparentheses"));
    EXPECT_TRUE(explanationOf(found[0]).contains(QStringLiteral("==")));
    // The test never sets objectName, so this checks that the plan's default name is the one the
    // compile call writes to, relative to the folder.
    EXPECT_TRUE(QFile::exists(folder.filePath(plan.objectName)));
}

// The parser reports no failure of its own: plain text, or an array that breaks off and holds
// values of the wrong type, gives an empty list.
TEST(GccDiagnostics, garbageOrNothing_givesNothing) {
    EXPECT_TRUE(parseGccDiagnostics({}).isEmpty());
    EXPECT_TRUE(parseGccDiagnostics("gcc: fatal error: no input files").isEmpty());
    EXPECT_TRUE(parseGccDiagnostics("[{\"kind\": 3}, 7, \"x\"").isEmpty());
    const QList<Diagnostic> one = parseGccDiagnostics("[{\"kind\":\"warning\",\"message\":\"m\"}]");
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].line, 0);
}

// The linker writes plain lines, not JSON, so they have their own function. The closing collect2
// line only says that linking failed, and gets no explanation.
TEST(Explanations, linkerLines) {
    EXPECT_TRUE(explanationOfLinkerLine(QStringLiteral("ex.c:(.text+0x5): undefined reference to `sumaa'"))
                    .contains(QStringLiteral("nu este definita")));
    EXPECT_TRUE(explanationOfLinkerLine(QStringLiteral("(.text+0x1b): undefined reference to `main'"))
                    .contains(QStringLiteral("main")));
    EXPECT_TRUE(explanationOfLinkerLine(QStringLiteral("collect2: error: ld returned 1 exit status")).isEmpty());
}

// The beginners' mistakes, compiled for real: GCC 12's own words for each meet an explanation, so
// that a change of wording (or a wrong key) shows here.
TEST(Explanations, theCommonMistakes_eachExplained) {
    // Each row is a whole program with one mistake. The undeclared name appears both as C and as
    // C++ because gcc and g++ word that error differently, and each wording has to lead to the
    // same explanation.
    const struct {
        const char* name;
        const char* source;
        const char* explained; // a part of the explanation
    } cases[] = {
        {"a.c", "int main(void) { int x = 1 return x; }\n", "Lipseste ';'"},
        {"a.c", "int main(void) { return y; }\n", "nu este declarat"},
        {"a.cpp", "int main() { return y; }\n", "nu este declarat"},
        {"a.c", "int main(void) { printf(\"x\"); return 0; }\n", "#include"},
        {"a.c", "#include <stdio.h>\nint main(void) { long x = 1; printf(\"%d\", x); return 0; }\n", "%ld"},
        {"a.c", "int main(void) { int x = 0; if (x = 1) return 1; return 0; }\n", "=="},
        {"a.c", "int main(void) { int unused; return 0; }\n", "nu este folosita"},
        {"a.c", "int main(void) { unsigned u = 1; int i = -1; return i < u; }\n", "fara semn"},
        {"a.c", "int f(int x) { if (x) return 1; }\nint main(void) { return f(0); }\n", "fara return"},
        {"a.c", "int main(void) { int x; return x; }\n", "inainte sa primeasca"},
        {"a.c", "int main(void) { int x = 0; if (x); x = 2; return x; }\n", "corpul este gol"},
        {"a.c", "#include <stdio.h>\nint main(void) { int x; scanf(\"%d\", x); return 0; }\n", ""},
        {"a.c", "int main(void) {\n  return 0;\n", "acoladele"},
        {"a.c", "#include <nimic.h>\nint main(void) { return 0; }\n", "Antetul"},
        {"a.c", "int f(int a, int b);\nint main(void) { return f(1); }\n", "mai putine argumente"},
        {"a.c", "int main(void) { int a = 1; int a = 2; return a; }\n", "de doua ori"},
        {"a.c", "int main(void) { int a = 1; 5 = a; return a; }\n", "In stanga lui ="},
        {"a.c", "int main(void) { char s[4]; s = \"abc\"; return 0; }\n", "Un tablou nu se atribuie"},
        {"a.c", "int* f(void) { int x = 1; return &x; }\nint main(void) { return *f(); }\n", "variabile locale"},
        {"a.c", "int main(void) { const char* s = \"abc; return 0; }\n", "nu este inchis"},
    };
    for (const auto& row : cases) {
        // A new folder for each row: nearly all are called a.c, and nothing from the row before
        // may remain.
        QTemporaryDir folder;
        CompilePlan plan;
        plan.language = sourceLanguage(QString::fromUtf8(row.name));
        plan.sourceName = QString::fromUtf8(row.name);
        int exitCode = 0;
        // The exit code is not checked, since some rows are errors and others, such as the unused
        // variable, only warn and still compile.
        const QList<Diagnostic> found = parseGccDiagnostics(compile(folder, plan, row.source, &exitCode));
        bool explained = false;
        QStringList said;
        // One matching diagnostic is enough, so a mistake may bring other messages along. The
        // compiler's messages are gathered with their options, to show on failure which wording
        // found no explanation.
        for (const Diagnostic& d : found) {
            said << d.message + QStringLiteral(" [") + d.option + QLatin1Char(']');
            const QString text = explanationOf(d);
            explained = explained || (!text.isEmpty() && text.contains(QString::fromUtf8(row.explained)));
        }
        EXPECT_TRUE(explained) << row.source << said.join(QLatin1Char('\n')).toStdString();
    }
}
