// velnor-a11y-bench: the real window under three heavy loads, each timed by how long it held the
// window (the longest gap between the ticks of a 1 ms timer) and how long it took: a search that
// lists 50,000 hits, a 50 MB text opened in the viewer, a page of 20,000 links loaded. The course
// is generated in a temporary folder. a11y-bench.sh runs it with the accessibility bus off and on.
#include "app/application.h"
#include "viewer/codeview.h"
#include "window/panel.h"
#include "window/tfmain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>
#include <functional>

using namespace velnor;

namespace {

constexpr int Hits = 50000;
constexpr int TextLines = 700000; // 75 bytes each: about 50 MB
constexpr int Links = 20000;

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
}

void makeCourse(const QString& root) {
    const QByteArray page = "<!DOCTYPE html><html><head><title>Acasa</title></head><body><h1>Acasa</h1></body></html>";
    for (const char* start : {"info/txHome.htm", "info/txContents.htm", "info/ReferC/ReferC.htm", "info/txBooks.htm",
                              "info/txSearch.htm", "qz417/txArchQZ417.htm"}) {
        write(root + QLatin1Char('/') + QLatin1String(start), page);
    }
    for (int i = 0; i < Hits; ++i) {
        write(QStringLiteral("%1/multe/d%2/f%3.c").arg(root).arg(i / 500).arg(i), "/* cuvmult */\n");
    }
    QByteArray text;
    text.reserve(TextLines * 75);
    for (int i = 0; i < TextLines; ++i) {
        text +=
            QByteArray("/* rand ").append(QByteArray::number(i).rightJustified(8, '0')) + QByteArray(55, 'x') + " */\n";
    }
    write(root + QStringLiteral("/mare/text.c"), text + "cuvmare\n");
    QByteArray links = "<!DOCTYPE html><html><head><title>Legaturi</title></head><body><h1>Legaturi</h1>";
    for (int i = 0; i < Links; ++i) {
        links +=
            "<p><a href=\"pagina" + QByteArray::number(i) + ".htm\">Legatura " + QByteArray::number(i) + "</a></p>";
    }
    write(root + QStringLiteral("/info/legaturi.htm"), links + "</body></html>");
}

// Runs a load until done() says it is over, the window's longest hold measured meanwhile.
void measure(const char* name, const std::function<void()>& start, const std::function<bool()>& done) {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    clock.start();
    tick.start();
    start();
    while (!done() && clock.elapsed() < 600000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    const qint64 total = clock.nsecsElapsed();
    longest = std::max(longest, total - last);
    std::printf("%-28s %10.0f %12.0f\n", name, total / 1e6, longest / 1e6);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/curs");
    std::fprintf(stderr, "velnor-a11y-bench: making the course in %s\n", qPrintable(root));
    makeCourse(root);
    QDir::setCurrent(root);
    const std::unique_ptr<Application> app = createApplication(argc, argv);
    TfMain* window = TfMain::createForm();
    window->show();
    QElapsedTimer ready;
    ready.start();
    while (!window->isBrowserReady() && ready.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QTimer::singleShot(2000, [] {});
    while (ready.elapsed() < 4000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::printf("%-28s %10s %12s\n", "load", "total ms", "longest hold ms");
    // Found once: looking a control up walks every child of the window.
    const FormWidgets form = FormWidgets::find(window);

    bool searched = false;
    QObject::connect(window, &TfMain::searchFinished, [&] { searched = true; });
    measure(
        "list of 50,000 hits",
        [&] {
            form.pXSearch->show();
            window->setSearchedWord("cuvmult");
            window->btnSearchClick();
        },
        [&] { return searched && form.ListBox->count() == Hits; });

    searched = false;
    window->setSearchedWord("cuvmare");
    window->btnSearchClick();
    while (!searched) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    measure(
        "50 MB text in the viewer",
        [&] {
            form.ListBox->setCurrentRow(0);
            window->btnOpenSelFileClick();
        },
        [&] { return form.richViewFile->blockCount() >= TextLines + 1; });
    window->btnCloseViewTopClick();

    bool loaded = false;
    QObject::connect(form.webBrowser->page(), &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    QElapsedTimer settle;
    measure(
        "page of 20,000 links",
        [&] {
            form.pXSearch->hide();
            window->NavigateTo(QUrl::fromLocalFile(root + QStringLiteral("/info/legaturi.htm")).toString());
        },
        [&] {
            // Loaded, then two seconds more for the page's tree to reach the bus.
            if (loaded && !settle.isValid()) {
                settle.start();
            }
            return settle.isValid() && settle.elapsed() > 2000;
        });
    delete window;
    return 0;
}
