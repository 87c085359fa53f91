// velnor-viewer-bench FILE
//
// Times opening FILE in the viewer as opening a listed file does: reading its text, then putting
// the text into a plain-text edit set up as the viewer is, slice by slice (the window's way: when
// the first lines show, when the whole text is in, the longest time the window was held), and,
// side by side, in one piece with setPlainText. Runs on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another.
#include "search/filetext.h"
#include "ui/textfill.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QPlainTextEdit>
#include <QTimer>
#include <chrono>
#include <cstdio>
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
    QElapsedTimer sinceTick;
    QTimer ticks; // runs whenever the event loop gets a turn
    ticks.setInterval(0);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        figures.longestHold = std::max(figures.longestHold, sinceTick.nsecsElapsed() / 1e9);
        sinceTick.restart();
    });
    bool done = false;
    QObject::connect(fill, &velnor::TextFill::finished, [&] { done = true; });

    const auto start = std::chrono::steady_clock::now();
    fill->start(text);
    figures.firstLines = secondsSince(start);
    QApplication::processEvents(); // the first lines painted
    sinceTick.start();
    ticks.start();
    while (!done) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    figures.whole = secondsSince(start);
    figures.blocks = edit->document()->blockCount();
    return figures;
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: velnor-viewer-bench FILE\n");
        return 2;
    }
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
    return 0;
}
