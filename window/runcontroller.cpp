/*
 * Compiles and runs the text in the viewer, and turns what comes back into marks on its lines and
 * rows in the strip. fileOpened() sets the path, the encoding and the enabled actions that the
 * other steps rely on. compileAndRun() hands the bytes to CodeRun, whose signals lead to
 * compiled() and programEnded(). The strip keeps the current message list, and later steps read it
 * back from there. textLeaving() has to run while the old text is still in the viewer; the notice
 * it leaves is shown once, by the next fileOpened() or by viewerClosed().
 */
#include "window/runcontroller.h"

#include "core/course.h"
#include "core/folders.h"
#include "run/coderun.h"
#include "run/compileplan.h"
#include "run/explanations.h"
#include "run/sourcetext.h"
#include "run/studentfiles.h"
#include "search/hitlist.h"
#include "viewer/codeview.h"
#include "viewer/textfill.h"
#include "window/messagebox.h"
#include "window/pagedialogs.h"
#include "window/runmessages.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <unistd.h>
#include <utility>

namespace velnor {

namespace {

// Sources larger than this are not compiled from the viewer (no course example comes near it).
constexpr qint64 kMaxSourceBytes = 16 * 1024 * 1024;

LineMark::Kind markKind(Diagnostic::Kind kind) {
    switch (kind) {
    case Diagnostic::Kind::Error:
        return LineMark::Kind::Error;
    case Diagnostic::Kind::Warning:
        return LineMark::Kind::Warning;
    case Diagnostic::Kind::Note:
        return LineMark::Kind::Note;
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn here when Diagnostic gains a kind.
    return LineMark::Kind::Error;
}

// The shortcut works only once the caller has added the action to a widget; the owner given here
// just deletes it.
QAction* viewerAction(QWidget* owner, const QString& text, const QKeySequence& keys) {
    auto* action = new QAction(text, owner);
    action->setShortcut(keys);
    // From anywhere in the viewer: its text and the strip over it.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return action;
}

} // namespace

// The viewer owns the controller, so it must already have a parent here: the actions belong to
// that panel, where their keys also reach the viewer's siblings.
RunController::RunController(const Controls& controls, const Course* course)
    : QObject(controls.viewer), m_controls(controls), m_course(course), m_run(new CodeRun(this)),
      m_messages(new RunMessages(controls.viewer)), m_button(new QPushButton(controls.buttonBar)) {
    QWidget* viewerPanel = controls.viewer->parentWidget();
    m_compileAction = viewerAction(viewerPanel, QStringLiteral("Compileaza si ruleaza"), Qt::Key_F9);
    auto* next = viewerAction(viewerPanel, QStringLiteral("Mesajul urmator"), Qt::Key_F8);
    auto* previous = viewerAction(viewerPanel, QStringLiteral("Mesajul anterior"), Qt::SHIFT | Qt::Key_F8);
    auto* save = viewerAction(viewerPanel, QStringLiteral("Salveaza o copie"), Qt::CTRL | Qt::Key_S);
    m_saveAction = save;
    // Until a file opens there is nothing of the course's to compile or to save a copy of.
    m_compileAction->setEnabled(false);
    // The two F8 actions stay enabled, as nextMessage() does nothing when the list is empty.
    save->setEnabled(false);
    viewerPanel->addActions({m_compileAction, next, previous, save});
    // The strip over the text is the viewer's too, though a child of the window.
    m_messages->addActions({m_compileAction, next, previous, save});
    controls.viewer->addMenuAction(m_compileAction);
    controls.viewer->addMenuAction(save);
    connect(m_compileAction, &QAction::triggered, this, &RunController::compileAndRun);
    connect(next, &QAction::triggered, this, [this] { nextMessage(false); });
    connect(previous, &QAction::triggered, this, [this] { nextMessage(true); });
    connect(save, &QAction::triggered, this, &RunController::saveCopy);

    // On the bottom bar's free left side; the bar's own "Inchide" stays where it is.
    m_button->setObjectName(QStringLiteral("btnCompileRun"));
    m_button->setText(QStringLiteral("Compileaza si ruleaza (F9)"));
    m_button->setAccessibleName(QStringLiteral("Compileaza si ruleaza"));
    m_button->setAccessibleDescription(QStringLiteral("Compileaza textul din fereastra si ruleaza programul (F9)"));
    // The width comes from the size hint, so the text has to be set before this.
    m_button->setGeometry(8, 4, m_button->sizeHint().width(), 23);
    // Pressed by its key, F9: as a Tab stop it would come between the viewer's own buttons.
    m_button->setFocusPolicy(Qt::ClickFocus);
    m_button->hide();
    connect(m_button, &QPushButton::clicked, this, &RunController::compileAndRun);

    connect(m_messages, &RunMessages::placeRequested, this,
            [this](int line, int column) { m_controls.viewer->goToLineColumn(line, column); });
    connect(m_messages, &RunMessages::closeRequested, this, &RunController::closeMessages);
    // The marks of the last compile go at once, and showState() without messages empties the
    // strip, so F8 has nothing to go to until compiled() fills it.
    connect(m_run, &CodeRun::compileStarted, this, [this] {
        m_controls.viewer->setLineMarks({});
        m_messages->showState(QStringLiteral("Se compileaza... (Esc opreste compilarea)"));
    });
    connect(m_run, &CodeRun::compiled, this, &RunController::compiled);
    connect(m_run, &CodeRun::programEnded, this, &RunController::programEnded);
    connect(m_run, &CodeRun::failed, this, [this](const QString& text) {
        m_messages->hide();
        showMessageBox(QMessageBox::Warning, text);
    });
    // The text the fill puts in is the file's; only what the student changes after is theirs.
    connect(controls.fill, &TextFill::finished, this, [this] { m_controls.viewer->document()->setModified(false); });
}

// Takes up a new file: whatever the last one left on the screen goes first, and the draft notice
// comes last, because it opens the strip hidden here.
void RunController::fileOpened(const QByteArray& path, int fd) {
    m_path = path;
    m_messages->hide();
    m_controls.viewer->setLineMarks({});
    const bool source = sourceLanguage(QFileInfo(pathFromBytes(path)).fileName()) != SourceLanguage::None;
    m_compileAction->setEnabled(source);
    m_saveAction->setEnabled(true);
    m_button->setVisible(source);
    // The file's own encoding, for the bytes compiled: read from what was opened, not by its name.
    m_windows1250 = false;
    if (source) {
        QByteArray head(int(std::min<qint64>(kMaxSourceBytes, 1 << 20)), Qt::Uninitialized);
        QByteArray all;
        // Reads in pieces of at most 1 MiB, each at its own offset, until the end of the file, a
        // read error or 16 MiB. A short read only moves the offset by what came.
        for (qint64 at = 0; at < kMaxSourceBytes;) {
            const ssize_t got = pread(fd, head.data(), size_t(head.size()), at);
            if (got <= 0) {
                break;
            }
            all.append(head.constData(), got);
            at += got;
        }
        // Plain ASCII and an empty file count as UTF-8. A letter stored as the single byte 0xE3
        // with an ASCII letter after it does not, and sets the flag.
        m_windows1250 = !QByteArrayView(all).isValidUtf8();
    }
    m_controls.viewer->document()->setModified(false);
    if (!m_draftNotice.isEmpty()) {
        showNotice(std::exchange(m_draftNotice, QString()));
    }
}

// To be called after textLeaving(), which writes the notice. The bar is made at the first need and
// used again later; the exchange empties the text so that it is not shown twice.
void RunController::viewerClosed() {
    if (m_draftNotice.isEmpty()) {
        return;
    }
    if (m_notice == nullptr) {
        m_notice = new NoticeBar(m_controls.noticeOver, {});
    }
    m_notice->showText(std::exchange(m_draftNotice, QString()));
}

// Compiling, the saved copy and the draft all take their bytes from here, so they agree on the
// text and on the encoding found by fileOpened().
QByteArray RunController::textBytes() const {
    return sourceBytes(m_controls.viewer->toPlainText(), m_controls.viewer->unnumberedBlocks(), m_windows1250);
}

QString RunController::relativePath() const {
    const QString path = pathFromBytes(m_path);
    const QString base = m_course->BaseFolder;
    // With the base "/c", "/c/a/b.cpp" gives "a/b.cpp". The slash in the test keeps "/c2/b.cpp"
    // from passing as a file under "/c"; a path outside the base gives its file name alone.
    return path.startsWith(base + QLatin1Char('/')) ? path.mid(base.size() + 1) : QFileInfo(path).fileName();
}

// The button calls this without going through the action, so the action's state is checked here as
// well.
void RunController::compileAndRun() {
    if (m_path.isEmpty() || !m_compileAction->isEnabled()) {
        return;
    }
    // Counts characters of the document, not encoded bytes: above 16777216 nothing is started.
    if (m_controls.viewer->document()->characterCount() > kMaxSourceBytes) {
        showMessageBox(QMessageBox::Warning, QStringLiteral("EROARE: Textul este prea mare pentru a fi compilat."));
        return;
    }
    const QString path = pathFromBytes(m_path);
    // The text goes as bytes, with the file's name and folder beside it, so edits not yet saved
    // are compiled too.
    m_run->start(textBytes(), QFileInfo(path).fileName(), bytesOfPath(QFileInfo(path).path()));
}

// Makes one list of marks from the compiler's diagnostics and the linker's lines, in that order.
// The viewer and the strip get the same list, so an index means the same message in both.
void RunController::compiled(const QList<Diagnostic>& diagnostics, const QString& linkerText, bool started) {
    QList<LineMark> marks;
    int errors = 0;
    int warnings = 0;
    for (const Diagnostic& d : diagnostics) {
        LineMark mark;
        mark.line = d.line;
        mark.column = d.column;
        mark.kind = markKind(d.kind);
        mark.text = d.message;
        const QString explained = explanationOf(d);
        if (!explained.isEmpty()) {
            mark.text += QStringLiteral(" - ") + explained;
        }
        // A comparison adds 0 or 1. Two errors, a warning and a note make four marks but count as
        // 2 errors and 1 warning: notes are in neither sum.
        errors += d.kind == Diagnostic::Kind::Error;
        warnings += d.kind == Diagnostic::Kind::Warning;
        marks.append(mark);
    }
    // Each line that is not empty becomes an error of its own. No line or column is set, as the
    // linker's text is not matched to a place here.
    for (const QString& line : linkerText.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        LineMark mark;
        mark.kind = LineMark::Kind::Error;
        mark.text = line;
        const QString explained = explanationOfLinkerLine(line);
        if (!explained.isEmpty()) {
            mark.text += QStringLiteral(" - ") + explained;
        }
        marks.append(mark);
    }
    m_controls.viewer->setLineMarks(marks);
    QString state;
    // The order decides the wording: a program that started is reported as compiled even if the
    // linker said something, and the linker's text comes before the count of errors.
    if (started) {
        state = warnings > 0
                    ? QStringLiteral("Compilat, cu %1 avertismente; programul ruleaza in terminal.").arg(warnings)
                    : QStringLiteral("Compilat fara erori; programul ruleaza in terminal.");
    } else if (!linkerText.isEmpty()) {
        state = QStringLiteral("Programul nu a putut fi legat (link).");
    } else if (errors > 0) {
        state = QStringLiteral("Compilarea a esuat: %1 erori, %2 avertismente.").arg(errors).arg(warnings);
    } else {
        state = QStringLiteral("Compilarea a esuat.");
    }
    m_messages->showState(state, marks);
}

// Adds the run's result to what the compile left in the strip. Without a finding only the state
// line changes, and the marks in the viewer stay as they are.
void RunController::programEnded(const RunEnd& end, const SanitizerFinding& finding) {
    QString state = runEndLine(end);
    QList<LineMark> marks = m_messages->messages();
    if (!finding.kind.isEmpty()) {
        state = sanitizerSummaryLine(finding) + QLatin1Char(' ') + state;
        LineMark mark;
        mark.line = finding.line;
        mark.column = finding.column;
        mark.kind = LineMark::Kind::Error;
        mark.text = QStringLiteral("la rulare: ") + finding.kind;
        // Put first, so that the next F8 goes to the finding before the compiler's messages.
        marks.prepend(mark);
        m_controls.viewer->setLineMarks(marks);
    }
    m_messages->showState(state, marks);
}

void RunController::nextMessage(bool backward) {
    const QList<LineMark> marks = m_messages->messages();
    if (marks.isEmpty()) {
        return;
    }
    // Opening the strip again clears its selection, so the selected row must be read after this;
    // the walk then starts from the first message, or from the last when going backward.
    if (m_messages->isHidden()) {
        m_messages->showState(m_messages->state(), marks);
    }
    const int count = int(marks.size());
    const int at = m_messages->selected();
    // Wraps at both ends. Of three messages, forward from 2 gives (2 + 1) % 3 = 0 and backward
    // from 0 gives (0 + 2) % 3 = 2; adding count - 1 keeps the sum from going negative.
    const int next = at < 0 ? (backward ? count - 1 : 0) : (at + (backward ? count - 1 : 1)) % count;
    m_messages->select(next);
    // A message without a line is selected in the strip, but the caret stays where it is.
    if (marks.at(next).line > 0) {
        m_controls.viewer->goToLineColumn(marks.at(next).line, marks.at(next).column);
    }
}

void RunController::saveCopy() {
    if (m_path.isEmpty()) {
        return;
    }
    QString why;
    const QString saved = StudentFiles(m_course->BaseFolder, m_studentRoot).saveCopy(relativePath(), textBytes(), &why);
    if (saved.isEmpty()) {
        showMessageBox(QMessageBox::Warning,
                       QStringLiteral("EROARE: Copia nu poate fi salvata: ") + why + QLatin1Char('.'));
        return;
    }
    // With the flag cleared, textLeaving() keeps no draft unless the text is changed again.
    m_controls.viewer->document()->setModified(false);
    showNotice(QStringLiteral("Copia a fost salvata in ") + saved + QLatin1Char('.'));
}

void RunController::textLeaving() {
    m_run->stop();
    m_messages->hide();
    m_controls.viewer->setLineMarks({});
    // Both are read before the path is emptied. The empty path then makes a second call keep
    // nothing, and stops compiling and saving until another file opens.
    const bool edited = !m_path.isEmpty() && m_controls.viewer->document()->isModified();
    const QByteArray path = std::exchange(m_path, QByteArray());
    m_compileAction->setEnabled(false);
    m_saveAction->setEnabled(false);
    m_button->hide();
    if (!edited) {
        return;
    }
    QString why;
    const QString kept = StudentFiles(m_course->BaseFolder, m_studentRoot)
                             .saveDraft(QFileInfo(pathFromBytes(path)).fileName(), textBytes(), &why);
    // Held back instead of shown, as the strip has just been hidden; success and failure are both
    // told this way.
    m_draftNotice = kept.isEmpty() ? QStringLiteral("Textul modificat nu a putut fi pastrat: ") + why + QLatin1Char('.')
                                   : QStringLiteral("Textul modificat a fost pastrat in ") + kept + QLatin1Char('.');
}

// False tells the caller that the key was not used, so it can try closeMessages() next.
bool RunController::stopCompile() {
    if (!m_run->isCompiling()) {
        return false;
    }
    m_run->stop();
    m_messages->showState(QStringLiteral("Compilarea a fost oprita."));
    return true;
}

bool RunController::closeMessages() {
    if (m_messages->isHidden()) {
        return false;
    }
    m_messages->hide();
    // Given explicitly, since Qt would otherwise pass the focus of a hidden widget to the next one
    // in the Tab order.
    m_controls.viewer->setFocus(Qt::OtherFocusReason);
    return true;
}

QWidget* RunController::focusTarget() const {
    return m_messages->isHidden() ? nullptr : m_messages->focusTarget();
}

// Passes the current messages back in, so that only the state line changes; the selection is still
// cleared.
void RunController::showNotice(const QString& text) {
    m_messages->showState(text, m_messages->messages());
}

} // namespace velnor
