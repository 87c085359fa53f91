// velnor-viewer-bench FILE [WORD]
//
// Times opening FILE in the viewer as opening a listed file does: the viewer's own fill reads the
// file off the window's thread and puts its text into a plain-text edit set up as the viewer is,
// slice by slice (when the first lines show, when the whole text is in, the longest time the
// window was held, the peak memory). Then closing the viewer 0.15 s after opening: how long the
// close holds the window, the processor time used in the second after it, the memory left. Side by
// side, the whole text read first and put in one piece with setPlainText. Then marking every
// occurrence of WORD ("include" unless given) as opening a hit does, while the text goes in, and as
// the find bar does in a text already in: when the first mark shows, when all are marked, the
// longest time the window was held. Above 256 MiB the figures that need the whole text at once
// (many gigabytes) are skipped. The fill is timed twice: in a plain-text edit as the viewer was,
// and in the code viewer as the window opens a file (line numbers; colours for a C/C++ source),
// with the time to colour and paint the screen after a jump to the end. For a C/C++ source, an edit
// on line 3 as the student types it ("/*" opening a comment over every line after it, then two
// BackSpaces): how long each key held the window, how long until every line's colours were right
// again and the longest hold meanwhile, beside the time that lexing every line after the edit at
// once takes (what each such key cost before the lines after an edit were lexed in slices).
// VELNOR_VIEWER_BENCH_EDIT_ONLY=1 times the edit alone. VELNOR_VIEWER_BENCH_MAX_S stops a fill still
// going after that many seconds and says how far it got (a file of one huge line is laid out for many minutes). Runs on
// Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include "search/filetext.h"
#include "viewer/codecolours.h"
#include "viewer/codelexer.h"
#include "viewer/codeview.h"
#include "viewer/fileviewer.h"
#include "viewer/textfill.h"
#include "viewer/viewerfind.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A figure of /proc/self/status in MiB: VmRSS now, VmHWM the peak since the last reset.
double statusMiB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(key)) {
            return line.mid(static_cast<qsizetype>(std::strlen(key)) + 1).trimmed().split(' ')[0].toDouble() / 1024;
        }
    }
    return -1;
}

// Starts a new peak from the memory held now, what an earlier run freed given back first.
void resetPeak() {
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) {
        refs.write("5");
    }
}

double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs the event loop until done() or the time is up.
void runLoop(const std::function<bool()>& done, double seconds) {
    QTimer end; // wakes the loop when the time is up
    end.setSingleShot(true);
    end.start(static_cast<int>(std::min(seconds * 1000, 1e9)));
    QElapsedTimer running;
    running.start();
    while (!done() && running.elapsed() < seconds * 1000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// An edit with the viewer's settings, shown at the viewer's size.
template <class Edit = QPlainTextEdit> std::unique_ptr<Edit> viewerEdit() {
    auto edit = std::make_unique<Edit>();
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(12);
    edit->setFont(font);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->resize(839, 591);
    edit->show();
    QApplication::processEvents();
    return edit;
}

// Measures the longest time the window is held: the gap between two turns of the event loop.
class HoldWatch final {
public:
    HoldWatch() {
        m_ticks.setInterval(0);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceTick.nsecsElapsed() / 1e9);
            m_sinceTick.restart();
        });
    }
    HoldWatch(const HoldWatch&) = delete;
    HoldWatch& operator=(const HoldWatch&) = delete;

    void start() {
        m_sinceTick.start();
        m_ticks.start();
    }
    double longest() const { return m_longest; }

private:
    QElapsedTimer m_sinceTick;
    QTimer m_ticks; // runs whenever the event loop gets a turn
    double m_longest = 0;
};

struct FillFigures {
    double firstLines = 0; // startFile() returned: the first piece shows
    double whole = 0;
    bool complete = false;
    double longestHold = 0; // the longest gap between two turns of the event loop
    double peakMiB = 0;
    int blocks = 0;
    double closeHold = 0;
    double jumpToEnd = 0;   // the last lines shown, coloured and painted
    int colouredFirst = -1; // a small source's lines with colours before the first paint
    int toColour = 0;       // and those with anything to colour
};

// A small text's lines that have colours, and those that should.
void countColoured(velnor::CodeView* view, FillFigures& figures) {
    figures.colouredFirst = 0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (!view->colours()->spans(block).isEmpty()) {
            ++figures.toColour;
            figures.colouredFirst += block.layout()->formats().isEmpty() ? 0 : 1;
        }
    }
}

// Jumps to the text's end and paints what shows there.
double jumpToEnd(QPlainTextEdit* edit) {
    const auto start = std::chrono::steady_clock::now();
    edit->moveCursor(QTextCursor::End);
    edit->ensureCursorVisible();
    edit->viewport()->repaint();
    return secondsSince(start);
}

// code: in the code viewer, opened as the window opens a file; else in a plain-text edit.
FillFigures fillFromFile(const QByteArray& path, double maxSeconds, bool code) {
    resetPeak();
    const std::unique_ptr<QPlainTextEdit> edit = code ? viewerEdit<velnor::CodeView>() : viewerEdit();
    velnor::FileViewer* viewer = code ? new velnor::FileViewer(static_cast<velnor::CodeView*>(edit.get())) : nullptr;
    auto* fill = code ? const_cast<velnor::TextFill*>(viewer->fill()) : new velnor::TextFill(edit.get());
    FillFigures figures;
    HoldWatch hold;
    bool done = false;
    QObject::connect(fill, &velnor::TextFill::finished, [&] { done = true; });

    const auto start = std::chrono::steady_clock::now();
    if (code) {
        viewer->open(::open(path.constData(), O_RDONLY | O_CLOEXEC), path);
    } else {
        fill->startFile(path);
    }
    figures.firstLines = secondsSince(start);
    struct stat st;
    if (code && stat(path.constData(), &st) == 0 && st.st_size <= velnor::CodeColours::kColourAllChars) {
        countColoured(static_cast<velnor::CodeView*>(edit.get()), figures);
    }
    QApplication::processEvents(); // the first lines painted
    hold.start();
    runLoop([&] { return done; }, maxSeconds);
    figures.whole = secondsSince(start);
    figures.complete = done;
    figures.longestHold = std::max(figures.firstLines, hold.longest());
    figures.peakMiB = statusMiB("VmHWM:");
    figures.blocks = edit->document()->blockCount();
    figures.jumpToEnd = jumpToEnd(edit.get());
    const auto closing = std::chrono::steady_clock::now();
    if (code) {
        viewer->clear(); // as the viewer's "Inchide" does
    } else {
        fill->stop();
        edit->clear();
    }
    figures.closeHold = secondsSince(closing);
    return figures;
}

struct KeyFigures {
    const char* name;
    double answered = 0;    // the key handled and the screen painted
    double caughtUp = 0;    // every line's colours right again
    double longestHold = 0; // meanwhile, at a time
    double atOnce = 0;      // lexing every line after the edit in one go
};

// Lexes the text's lines from block `from` to the end in one go, as an edit did before its lines
// after were lexed in slices.
double lexAllAfter(velnor::CodeView* view, int from) {
    const auto start = std::chrono::steady_clock::now();
    velnor::CodeLexer lexer;
    QTextBlock block = view->document()->findBlockByNumber(from);
    int state = std::max(0, block.previous().userState());
    for (; block.isValid(); block = block.next()) {
        state = lexer.lexLine(block.text(), state, nullptr);
    }
    return secondsSince(start);
}

// The keys typed on line 3 of the file in the code viewer, each as the student types it.
std::vector<KeyFigures> editFigures(const QByteArray& path, double maxSeconds) {
    const std::unique_ptr<velnor::CodeView> edit = viewerEdit<velnor::CodeView>();
    auto* viewer = new velnor::FileViewer(edit.get());
    bool filled = false;
    QObject::connect(viewer->fill(), &velnor::TextFill::finished, [&] { filled = true; });
    viewer->open(::open(path.constData(), O_RDONLY | O_CLOEXEC), path);
    runLoop([&] { return filled; }, maxSeconds);
    std::vector<KeyFigures> keys;
    if (!filled) {
        return keys;
    }
    edit->goToLine(3);
    edit->moveCursor(QTextCursor::StartOfBlock);
    QApplication::processEvents();
    const struct {
        const char* name;
        Qt::Key key;
        const char* text;
    } typed[] = {{"'/'", Qt::Key_Slash, "/"},
                 {"'*'", Qt::Key_Asterisk, "*"},
                 {"BackSpace", Qt::Key_Backspace, ""},
                 {"BackSpace", Qt::Key_Backspace, ""}};
    for (const auto& each : typed) {
        KeyFigures figures;
        figures.name = each.name;
        figures.atOnce = lexAllAfter(edit.get(), 2);
        HoldWatch hold;
        const auto start = std::chrono::steady_clock::now();
        QKeyEvent press(QEvent::KeyPress, each.key, Qt::NoModifier, QString::fromLatin1(each.text));
        QApplication::sendEvent(edit.get(), &press);
        edit->viewport()->repaint();
        figures.answered = secondsSince(start);
        hold.start();
        runLoop([&] { return !edit->colours()->isCatchingUp(); }, maxSeconds);
        figures.caughtUp = secondsSince(start);
        figures.longestHold = hold.longest();
        keys.push_back(figures);
    }
    viewer->clear();
    return keys;
}

void printEdits(const QByteArray& path, qint64 size, double maxSeconds) {
    if (!velnor::isCodeFileName(QString::fromLocal8Bit(path)) || size > (qint64(256) << 20)) {
        return;
    }
    for (const KeyFigures& key : editFigures(path, maxSeconds > 0 ? maxSeconds : 1e6)) {
        std::printf("viewer: key %s on line 3: answered (handled and painted) in %.1f ms; every line's colours "
                    "right after %.2f s, the window held at most %.0f ms at a time meanwhile; lexing every line "
                    "after it at once (as each key did before) %.2f s\n",
                    key.name, key.answered * 1000, key.caughtUp, key.longestHold * 1000, key.atOnce);
    }
    std::fflush(stdout);
}

struct CloseFigures {
    double closeHold = 0; // stopping the fill and clearing the edit
    double cpuAfter = 0;  // processor seconds used in the second after the close
    double heldMiB = 0;   // memory held a second after the close
};

// The viewer closed 0.15 s after a file was opened in it.
CloseFigures closeSoonAfterOpening(const QByteArray& path) {
    const std::unique_ptr<QPlainTextEdit> edit = viewerEdit();
    auto* fill = new velnor::TextFill(edit.get());
    fill->startFile(path);
    runLoop([] { return false; }, 0.15);
    CloseFigures figures;
    const auto closing = std::chrono::steady_clock::now();
    fill->stop();
    edit->clear();
    figures.closeHold = secondsSince(closing);
    const double cpu = processorSeconds();
    runLoop([] { return false; }, 1.0);
    figures.cpuAfter = processorSeconds() - cpu;
    figures.heldMiB = statusMiB("VmRSS:");
    return figures;
}

struct MarkFigures {
    double firstMark = 0; // the first occurrence marked and painted
    double allMarked = 0;
    double longestHold = 0;
    int marks = 0;
};

// Marks word in the viewer's text from the moment start runs until every occurrence is marked.
MarkFigures markAll(QPlainTextEdit* edit, const QString& word, const std::function<void()>& start,
                    const std::function<bool()>& textComplete) {
    auto* find = new velnor::ViewerFind(edit);
    MarkFigures figures;
    HoldWatch hold;
    const auto began = std::chrono::steady_clock::now();
    start();
    find->find(word, true, 0);
    QApplication::processEvents(); // painted
    hold.start();
    while (find->marks().current() < 0) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents(); // the first mark painted
    figures.firstMark = secondsSince(began);
    while (!(textComplete() && find->marks().isComplete())) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    figures.allMarked = secondsSince(began);
    figures.longestHold = hold.longest();
    figures.marks = find->marks().count();
    return figures;
}

// As opening a hit does: the marking starts as the text starts going in.
MarkFigures markWhileFilling(const QByteArray& path, const QString& word) {
    const std::unique_ptr<QPlainTextEdit> edit = viewerEdit();
    auto* fill = new velnor::TextFill(edit.get());
    return markAll(
        edit.get(), word, [&] { fill->startFile(path); }, [&] { return !fill->isRunning(); });
}

// As the find bar does in a text already in.
MarkFigures markTextIn(const QString& text, const QString& word) {
    const std::unique_ptr<QPlainTextEdit> edit = viewerEdit();
    edit->setPlainText(text);
    QApplication::processEvents();
    return markAll(
        edit.get(), word, [] {}, [] { return true; });
}

void printMarks(const char* how, const QString& word, const MarkFigures& figures) {
    std::printf("viewer: marking \"%s\" %s: %d marks, the first shown after %.3f s, all after %.2f s, "
                "window held at most %.0f ms at a time\n",
                word.toUtf8().constData(), how, figures.marks, figures.firstMark, figures.allMarked,
                figures.longestHold * 1000);
    std::fflush(stdout);
}

double fillAtOnce(const QString& text) {
    const std::unique_ptr<QPlainTextEdit> edit = viewerEdit();
    const auto start = std::chrono::steady_clock::now();
    edit->setPlainText(text);
    QApplication::processEvents(); // the layout and the first paint
    return secondsSince(start);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: velnor-viewer-bench FILE [WORD]\n");
        return 2;
    }
    const QByteArray path(argv[1]);
    const QString word = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("include");
    struct stat st;
    if (stat(path.constData(), &st) != 0) {
        std::fprintf(stderr, "viewer: %s cannot be opened\n", argv[1]);
        return 1;
    }
    const double maxSeconds = qEnvironmentVariableIsEmpty("VELNOR_VIEWER_BENCH_MAX_S")
                                  ? 1e6
                                  : qEnvironmentVariable("VELNOR_VIEWER_BENCH_MAX_S").toDouble();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    std::printf("viewer: %s, %.1f MiB; memory before opening %.0f MiB\n", argv[1],
                static_cast<double>(st.st_size) / (1 << 20), statusMiB("VmRSS:"));
    std::fflush(stdout);

    const bool editOnly = !qEnvironmentVariableIsEmpty("VELNOR_VIEWER_BENCH_EDIT_ONLY");
    if (editOnly) {
        printEdits(path, st.st_size, maxSeconds);
        return 0;
    }
    const FillFigures sliced = fillFromFile(path, maxSeconds > 0 ? maxSeconds : 1e6, false);
    std::printf("viewer: read off the window's thread, slice by slice: first lines shown after %.3f s, %s (%d lines) "
                "after %.2f s, window held at most %.0f ms at a time, peak memory %.0f MiB; closing it held the "
                "window %.0f ms\n",
                sliced.firstLines, sliced.complete ? "whole text" : "STOPPED, not complete", sliced.blocks,
                sliced.whole, sliced.longestHold * 1000, sliced.peakMiB, sliced.closeHold * 1000);
    std::fflush(stdout);
    const FillFigures code = fillFromFile(path, maxSeconds > 0 ? maxSeconds : 1e6, true);
    std::printf("viewer: plain edit vs code viewer (%s): first lines %.3f vs %.3f s (%.2fx), %s %.2f vs %.2f s, "
                "longest hold %.0f vs %.0f ms (%.2fx), peak memory %.0f vs %.0f MiB (%.2fx), jump to the end "
                "painted in %.0f vs %.0f ms, closing held the window %.0f vs %.0f ms\n",
                velnor::isCodeFileName(QString::fromLocal8Bit(path)) ? "coloured" : "not a C/C++ name, numbers only",
                sliced.firstLines, code.firstLines, code.firstLines / std::max(sliced.firstLines, 1e-6),
                code.complete ? "whole text" : "STOPPED", sliced.whole, code.whole, sliced.longestHold * 1000,
                code.longestHold * 1000, code.longestHold / std::max(sliced.longestHold, 1e-6), sliced.peakMiB,
                code.peakMiB, code.peakMiB / std::max(sliced.peakMiB, 1e-6), sliced.jumpToEnd * 1000,
                code.jumpToEnd * 1000, sliced.closeHold * 1000, code.closeHold * 1000);
    if (code.colouredFirst >= 0) {
        std::printf("viewer: small source: %d of its %d lines with anything to colour coloured before the first "
                    "paint\n",
                    code.colouredFirst, code.toColour);
    }
    std::fflush(stdout);
    printEdits(path, st.st_size, maxSeconds);
    const CloseFigures closed = closeSoonAfterOpening(path);
    std::printf("viewer: closed 0.15 s after opening: the close held the window %.0f ms, %.2f s of processor time "
                "in the second after it, %.0f MiB held then\n",
                closed.closeHold * 1000, closed.cpuAfter, closed.heldMiB);
    std::fflush(stdout);
    if (st.st_size > (qint64(256) << 20)) {
        std::printf("viewer: setPlainText in one piece and marking: skipped above 256 MiB\n");
        return 0;
    }

    resetPeak();
    const auto start = std::chrono::steady_clock::now();
    const std::optional<QString> text = velnor::readFileText(path);
    const double seconds = secondsSince(start);
    if (!text) {
        std::fprintf(stderr, "viewer: %s cannot be opened\n", argv[1]);
        return 1;
    }
    std::printf("viewer: file text read whole in %.3f s: %lld characters, %lld lines\n", seconds,
                static_cast<long long>(text->size()), static_cast<long long>(text->count(QLatin1Char('\n')) + 1));
    const double atOnce = fillAtOnce(*text);
    std::printf("viewer: setPlainText in one piece: %.2f s, the window held throughout, peak memory %.0f MiB\n", atOnce,
                statusMiB("VmHWM:"));
    std::fflush(stdout);
    printMarks("while the text goes in", word, markWhileFilling(path, word));
    printMarks("in a text already in", word, markTextIn(*text, word));
    return 0;
}
