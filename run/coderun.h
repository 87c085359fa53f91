#pragma once

#include "run/compileplan.h"
#include "run/diagnostics.h"
#include "run/runreport.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QFileSystemWatcher;
class QProcess;

namespace velnor {

// One run of the student's text, beside the window: compiled (gcc or g++ as a process of its own,
// its JSON diagnostics read), linked, then run by velnor-runner in a terminal, whose status comes
// back through a file the run watches. Nothing of it goes into the course: the text, the program
// and the status live in a folder of the run's own (RunFolder).
class CodeRun final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CodeRun)

public:
    // What starts the runner in a terminal: program, arguments, working folder, title. The real one
    // is startInTerminal; a test may record instead. Returns why not, empty when it started.
    using TerminalStarter = std::function<QString(const QString&, const QStringList&, const QString&, const QString&)>;

    // runsRoot: where the runs' folders go (empty: the user's runtime folder).
    explicit CodeRun(QObject* parent = nullptr, const QString& runsRoot = {});
    ~CodeRun() override;

    void setTerminalStarter(TerminalStarter starter) { m_startTerminal = std::move(starter); }
    // The compilers are looked for in these folders (empty: the PATH).
    void setSearchPaths(const QStringList& paths) { m_searchPaths = paths; }

    // Compiles text (the source's bytes, as sourceBytes gives them) named fileName, whose own
    // folder (for its local headers) is sourceFolder, as the file system's bytes; a run under way
    // is stopped first. Reports through the signals below, never by holding the caller.
    void start(const QByteArray& text, const QString& fileName, const QByteArray& sourceFolder);
    // Stops a compile or link under way; a program already running in its terminal runs on.
    void stop();
    bool isCompiling() const;

    // The runner that terminals execute.
    static QString runnerPath();

signals:
    void compileStarted();
    // The compile (and the link, when it got that far) ended: its messages, the linker's text, and
    // whether a program was made and started.
    void compiled(const QList<velnor::Diagnostic>& diagnostics, const QString& linkerText, bool started);
    // Nothing could be compiled or run: the box's text.
    void failed(const QString& text);
    // The program ended in its terminal.
    void programEnded(const velnor::RunEnd& end, const velnor::SanitizerFinding& finding);

private:
    void compileFinished();
    void linkFinished();
    void statusMayHaveCome();
    // Starts a call as m_compiler; finished runs when it ends.
    void startCompiler(const CompilerCall& call, void (CodeRun::*finished)());
    void compilerFailedToStart(const QString& program);

    QString m_runsRoot;
    TerminalStarter m_startTerminal;
    QStringList m_searchPaths;
    CompilePlan m_plan;
    QString m_folder;
    QList<Diagnostic> m_diagnostics;
    QProcess* m_compiler = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QString m_watchedStatus;
};

// The box's text when the compiler for a language is not installed.
QString noCompilerText(SourceLanguage language);

} // namespace velnor
