/*
 * Takes one text through compile, link and a run in a terminal, as a chain in which the successful
 * end of one step starts the next. start() writes the text into a new folder and launches the
 * compiler; compileFinished() launches the linker; linkFinished() starts the runner and watches
 * the folder, and statusMayHaveCome() reports the end. m_compiler holds the compile or link
 * process under way, m_watcher is set while a program's end is awaited, and both are cleared
 * before the signal that reports the result. m_plan, m_folder and m_diagnostics carry a run from
 * step to step.
 */
#include "run/coderun.h"

#include "core/folders.h"
#include "run/runfolder.h"
#include "system/programlauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <unistd.h>
#include <utility>

namespace velnor {

namespace {

// The name under which the source's own folder appears in the run's folder: its local headers are
// found through it, and its bytes need not pass through QProcess's text.
const QString SourceFolderLink = QStringLiteral("sursa");

// A name the compiler and the sanitizers will print as given: the file's own, or "program.c".
QString runSourceName(const QString& fileName, SourceLanguage language) {
    const QString name = QFileInfo(fileName).fileName();
    bool plain = !name.isEmpty() && !name.startsWith(QLatin1Char('-'));
    // Characters 0x21 to 0x7E pass, except the colon, which separates file, line and column in the
    // messages. So suma.c stays as it is, while "tema 1.c" fails on its space (0x20) and becomes
    // program.c for C.
    for (const QChar c : name) {
        plain = plain && c.unicode() > 0x20 && c.unicode() < 0x7F && c != QLatin1Char(':');
    }
    if (plain) {
        return name;
    }
    return language == SourceLanguage::C ? QStringLiteral("program.c") : QStringLiteral("program.cpp");
}

} // namespace

QString noCompilerText(SourceLanguage language) {
    const QString compiler = compilerFor(language);
    return QStringLiteral("EROARE: Compilatorul %1 nu este instalat, asa ca textul nu poate fi compilat. Instalati "
                          "pachetul Debian %1 (sudo apt-get install %1).")
        .arg(compiler);
}

CodeRun::CodeRun(QObject* parent, const QString& runsRoot) : QObject(parent), m_runsRoot(runsRoot) {
    m_startTerminal = [](const QString& program, const QStringList& arguments, const QString& folder,
                         const QString& title) {
        const StartResult started = startInTerminal(program, arguments, folder, title);
        return started.started ? QString() : started.why;
    };
}

CodeRun::~CodeRun() {
    stop();
}

QString CodeRun::runnerPath() {
    // Installed: beside the program's own folder, in libexec; in the build tree, where it is built.
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/" VELNOR_LIBEXEC_RUNNER);
    if (QFileInfo(installed).isExecutable()) {
        return QFileInfo(installed).canonicalFilePath();
    }
    return QStringLiteral(VELNOR_BUILD_RUNNER);
}

bool CodeRun::isCompiling() const {
    return m_compiler != nullptr;
}

void CodeRun::stop() {
    if (m_compiler != nullptr) {
        QProcess* compiler = std::exchange(m_compiler, nullptr);
        // Cut off before the kill: waitForFinished() can deliver finished(), and compileFinished()
        // would then run with m_compiler already null.
        compiler->disconnect(this);
        compiler->kill();
        compiler->waitForFinished(1000);
        compiler->deleteLater();
    }
}

void CodeRun::start(const QByteArray& text, const QString& fileName, const QByteArray& sourceFolder) {
    stop();
    // An earlier program may still run in its terminal, but its end is no longer reported once a
    // new run begins.
    if (m_watcher != nullptr) {
        m_watcher->deleteLater();
        m_watcher = nullptr;
    }
    // A fresh plan, since an includeFolder left from the run before would stay in force when no
    // link is made below.
    m_plan = CompilePlan();
    m_plan.language = sourceLanguage(fileName);
    m_diagnostics.clear();
    const QString compiler = compilerFor(m_plan.language);
    if (compiler.isEmpty()) {
        emit failed(QStringLiteral("EROARE: Numai sursele C si C++ (.c, .cpp, .cc, .cxx, .C) pot fi compilate."));
        return;
    }
    if (QStandardPaths::findExecutable(compiler, m_searchPaths).isEmpty()) {
        emit failed(noCompilerText(m_plan.language));
        return;
    }
    QString why;
    m_folder = RunFolder(m_runsRoot).make(&why);
    if (m_folder.isEmpty()) {
        emit failed(QStringLiteral("EROARE: Textul nu poate fi compilat: ") + why + QLatin1Char('.'));
        return;
    }
    m_plan.sourceName = runSourceName(fileName, m_plan.language);
    QFile source(m_folder + QLatin1Char('/') + m_plan.sourceName);
    // write() gives the count of bytes taken, or -1, and flush() brings out a full disk here,
    // before the compiler could read a cut text.
    if (!source.open(QIODevice::WriteOnly) || source.write(text) != text.size() || !source.flush()) {
        emit failed(QStringLiteral("EROARE: Textul nu poate fi scris in ") + m_folder + QLatin1Char('.'));
        return;
    }
    source.close();
    // A link that cannot be made does not end the run: includeFolder stays empty, no -I is passed,
    // and a text without local headers compiles all the same.
    if (!sourceFolder.isEmpty() &&
        symlink(sourceFolder.constData(), bytesOfPath(m_folder + QLatin1Char('/') + SourceFolderLink).constData()) ==
            0) {
        m_plan.includeFolder = SourceFolderLink;
    }
    emit compileStarted();
    startCompiler(compileCall(m_plan), &CodeRun::compileFinished);
}

void CodeRun::compilerFailedToStart(const QString& program) {
    QProcess* compiler = std::exchange(m_compiler, nullptr);
    compiler->disconnect(this);
    compiler->deleteLater();
    emit failed(
        QStringLiteral("EROARE: Compilatorul %1 nu poate fi pornit: %2.").arg(program, compiler->errorString()));
}

void CodeRun::startCompiler(const CompilerCall& call, void (CodeRun::*finished)()) {
    auto* process = new QProcess(this);
    m_compiler = process;
    connect(process, &QProcess::finished, this, finished);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // GCC's English texts, with the quotes the explanations are keyed on.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.remove(QStringLiteral("GCC_COLORS"));
    process->setProcessEnvironment(environment);
    process->setWorkingDirectory(m_folder);
    process->setStandardInputFile(QProcess::nullDevice());
    const QString program = QStandardPaths::findExecutable(call.program, m_searchPaths);
    // A compiler that never starts never finishes either: said at once, not waited for.
    connect(process, &QProcess::errorOccurred, this,
            [this, process, name = call.program](QProcess::ProcessError error) {
                // A crash is also an error, but it brings finished() as well and is dealt with
                // there; a process that stop() has let go no longer equals m_compiler.
                if (error == QProcess::FailedToStart && process == m_compiler) {
                    compilerFailedToStart(name);
                }
            });
    process->start(program, call.arguments);
}

void CodeRun::compileFinished() {
    QProcess* compiler = std::exchange(m_compiler, nullptr);
    compiler->deleteLater();
    m_diagnostics = parseGccDiagnostics(compiler->readAllStandardError());
    // Warnings alone leave the exit code 0, so the link goes on and linkFinished() hands them over
    // with its own result.
    if (compiler->exitStatus() != QProcess::NormalExit || compiler->exitCode() != 0) {
        emit compiled(m_diagnostics, {}, false);
        return;
    }
    startCompiler(linkCall(m_plan), &CodeRun::linkFinished);
}

void CodeRun::linkFinished() {
    QProcess* linker = std::exchange(m_compiler, nullptr);
    linker->deleteLater();
    if (linker->exitStatus() != QProcess::NormalExit || linker->exitCode() != 0) {
        emit compiled(m_diagnostics, QString::fromUtf8(linker->readAllStandardError()).trimmed(), false);
        return;
    }
    // The status file appears in the run's folder when the program has ended.
    m_watchedStatus = m_folder + QStringLiteral("/status");
    // The folder is watched, since the file does not exist yet, and before the terminal starts, so
    // that a program that ends at once is not missed.
    m_watcher = new QFileSystemWatcher({m_folder}, this);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &CodeRun::statusMayHaveCome);
    const QString why = m_startTerminal(runnerPath(), {QStringLiteral("./") + m_plan.programName, m_plan.sourceName},
                                        m_folder, QStringLiteral("Velnor - ") + m_plan.sourceName);
    if (!why.isEmpty()) {
        m_watcher->deleteLater();
        m_watcher = nullptr;
        emit compiled(m_diagnostics, {}, false);
        emit failed(QStringLiteral("EROARE: Programul compilat nu poate fi pornit: ") + why + QLatin1Char('.'));
        return;
    }
    emit compiled(m_diagnostics, {}, true);
}

void CodeRun::statusMayHaveCome() {
    QFile status(m_watchedStatus);
    // Other changes in the folder lead here too, so the file may not be there yet; a null
    // m_watcher means that no end is awaited.
    if (m_watcher == nullptr || !status.open(QIODevice::ReadOnly)) {
        return;
    }
    RunEnd end;
    SanitizerFinding finding;
    if (!decodeRunStatus(status.readAll(), &end, &finding)) {
        return;
    }
    // Cleared before the signal, so that later changes do not report the same end twice.
    m_watcher->deleteLater();
    m_watcher = nullptr;
    emit programEnded(end, finding);
}

} // namespace velnor
