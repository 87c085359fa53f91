#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QPushButton;

namespace velnor {

class CodeRun;
class CodeView;
class NoticeBar;
class RunMessages;
class TextFill;
struct Course;
struct Diagnostic;
struct RunEnd;
struct SanitizerFinding;

// The student's own code in the viewer: F9 (and "Compileaza si ruleaza" in the viewer's menu and
// on its bottom bar) compiles the text as it stands and runs it in a terminal; the compiler's
// messages go on their lines and into a strip over the text, F8 and Shift+F8 go through them;
// Ctrl+S saves the student's copy; an edited text that goes unsaved is kept as a draft.
class RunController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RunController)

public:
    struct Controls {
        CodeView* viewer;
        QWidget* buttonBar;   // the viewer's bottom bar, where its button goes, left of "Inchide"
        const TextFill* fill; // the viewer's fill: its text is the file's, not an edit
        QWidget* noticeOver;  // what a notice shows over once the viewer has closed
    };
    // course: the window's, read whenever a file opens.
    RunController(const Controls& controls, const Course* course);

    // The viewer is about to show the file at path (raw bytes), opened as fd (read here with
    // pread only, which leaves the viewer's reading where it is): F9 is offered for a C or C++ source.
    void fileOpened(const QByteArray& path, int fd);
    // The viewer's text is about to go (another file, the viewer closed, the program ending): an
    // edited text not saved is kept as a draft first, and a notice says where (over the next file,
    // or over noticeOver when the viewer has closed: viewerClosed()).
    void textLeaving();
    void viewerClosed();

    void compileAndRun();
    void nextMessage(bool backward);
    void saveCopy();
    // Esc's first say in the viewer: stops a compile under way (true), else nothing (false).
    bool stopCompile();
    // Esc's next: closes the messages' strip when it is open (true).
    bool closeMessages();
    // Where F6 puts the focus in the strip while it is shown; nullptr otherwise.
    QWidget* focusTarget() const;

    CodeRun* run() const { return m_run; }
    RunMessages* messages() const { return m_messages; }
    // Where the student's copies and drafts go (tests set their own).
    void setStudentRoot(const QString& root) { m_studentRoot = root; }

private:
    void compiled(const QList<Diagnostic>& diagnostics, const QString& linkerText, bool started);
    void programEnded(const RunEnd& end, const SanitizerFinding& finding);
    void showNotice(const QString& text);
    QString relativePath() const;
    QByteArray textBytes() const;

    Controls m_controls;
    const Course* m_course;
    CodeRun* m_run;
    RunMessages* m_messages;
    QPushButton* m_button;
    QAction* m_compileAction;
    QAction* m_saveAction;
    QByteArray m_path;          // of the file shown
    bool m_windows1250 = false; // the file shown was not UTF-8
    QString m_studentRoot;
    QString m_draftNotice; // where the last draft went, said once the next view shows
    NoticeBar* m_notice = nullptr;
};

} // namespace velnor
