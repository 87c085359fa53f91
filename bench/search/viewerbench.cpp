// velnor-viewer-bench FILE [WORD]
//
// Times opening FILE in the viewer as opening a listed file does: reading its text, then putting
// the text into a plain-text edit set up as the viewer is, slice by slice (the window's way: when
// the first lines show, when the whole text is in, the longest time the window was held), and,
// side by side, in one piece with setPlainText. Then marking every occurrence of WORD ("include"
// unless given) as opening a hit does, while the text goes in, and as the find bar does in a text
// already in: when the first mark shows, when all are marked, the longest time the window was
// held. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include "search/filetext.h"
#include "ui/textfill.h"
#include "ui/viewerfind.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QPlainTextEdit>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An edit with the viewer's settings, shown at the viewer's size.
std::unique_ptr<QPlainTextEdit> viewerEdit() {
    auto edit = std::make_unique<QPlainTextEdit>();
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
    double firstLines = 0; // start() returned: the first slice shows
    double whole = 0;
    double longestHold = 0; // the longest gap between two turns of the event loop
    int blocks = 0;
};

FillFigures fillSliceBySlice(const QString& text) {
    const std::unique_ptr<QPlainTextEdit> edit = viewerEdit();
    auto* fill = new velnor::TextFill(edit.get());
    FillFigures figures;
    HoldWatch hold;
    bool done = false;
    QObject::connect(fill, &velnor::TextFill::finished, [&] { done = true; });

    const auto start = std::chrono::steady_clock::now();
    fill->start(text);
    figures.firstLines = secondsSince(start);
    QApplication::processEvents(); // the first lines painted
    hold.start();
    while (!done) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    figures.whole = secondsSince(start);
    figures.longestHold = hold.longest();
    figures.blocks = edit->document()->blockCount();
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
MarkFigures markWhileFilling(const QString& text, const QString& word) {
    const std::unique_ptr<QPlainTextEdit> edit = viewerEdit();
    auto* fill = new velnor::TextFill(edit.get());
    return markAll(
        edit.get(), word, [&] { fill->start(text); }, [&] { return !fill->isRunning(); });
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
    const QString word = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("include");
    const auto start = std::chrono::steady_clock::now();
    const std::optional<QString> text = velnor::readFileText(QByteArray(argv[1]));
    const double seconds = secondsSince(start);
    if (!text) {
        std::fprintf(stderr, "viewer: %s cannot be opened\n", argv[1]);
        return 1;
    }
    std::printf("viewer: file text %lld characters, %lld lines, %.3f s\n", static_cast<long long>(text->size()),
                static_cast<long long>(text->count(QLatin1Char('\n')) + 1), seconds);
    std::fflush(stdout);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const FillFigures sliced = fillSliceBySlice(*text);
    std::printf("viewer: slice by slice: first lines shown after %.3f s, whole text (%d lines) after %.2f s, "
                "window held at most %.0f ms at a time\n",
                sliced.firstLines, sliced.blocks, sliced.whole, sliced.longestHold * 1000);
    std::fflush(stdout);
    const double atOnce = fillAtOnce(*text);
    std::printf("viewer: setPlainText in one piece: %.2f s, the window held throughout\n", atOnce);
    std::fflush(stdout);
    printMarks("while the text goes in", word, markWhileFilling(*text, word));
    printMarks("in a text already in", word, markTextIn(*text, word));
    return 0;
}
