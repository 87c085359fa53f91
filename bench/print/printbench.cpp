// velnor-print-bench [FILE]
//
// Times printing a large file from the viewer to a PDF file, as Ctrl+P in the viewer does: the file
// is opened in the code viewer (line numbers, colours for a C/C++ source) and read in whole, then
// printed as a listing (ListingPrint) through a PDF printer at the print dialog's resolution. Figures:
// the pages, the time to find them and to print them, the longest time the window was held (the gap
// between two turns of its event loop), the peak memory above what the viewer's text holds, the
// PDF's size. Side by side, the viewer's earlier print: a copy of the whole document, coloured, then
// QTextDocument::print, which holds the window throughout (skipped above VELNOR_PRINT_BENCH_OLD_MB,
// 24 MiB unless set: it takes gigabytes). Without FILE, a C source of 481,779 lines (17.7 MB) is
// written to a temporary folder. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include "viewer/codecolours.h"
#include "viewer/codeview.h"
#include "viewer/fileviewer.h"
#include "viewer/listingprint.h"
#include "viewer/textfill.h"

using velnor::CodeView;

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <memory>

namespace {

// A figure of /proc/self/status in MiB: VmRSS now, VmHWM the peak since the last reset.
double statusMiB(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(key)) {
            return line.mid(qsizetype(std::strlen(key)) + 1).trimmed().split(' ')[0].toDouble() / 1024;
        }
    }
    return -1;
}

// Starts a new peak from the memory held now.
void resetPeak() {
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) {
        refs.write("5");
    }
}

// The longest gap between two turns of the event loop while it runs.
class HoldWatch final {
public:
    HoldWatch() {
        m_ticks.setInterval(0);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceTick.nsecsElapsed() / 1e6);
            m_sinceTick.restart();
        });
        m_sinceTick.start();
        m_ticks.start();
    }
    double longestMs() const { return m_longest; }

private:
    QElapsedTimer m_sinceTick;
    QTimer m_ticks;
    double m_longest = 0;
};

void runUntil(const std::function<bool()>& done) {
    while (!done()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void pdfPrinter(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

QString sizeMiB(const QString& file) {
    return QString::number(double(QFileInfo(file).size()) / (1 << 20), 'f', 1);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir work;
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (path.isEmpty()) {
        path = work.filePath(QStringLiteral("mare.c"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        QByteArray text = "/* un fisier mare */\n";
        for (int line = 2; line <= 481779; ++line) {
            text += "    suma += f(" + QByteArray::number(line) + "); /* un rand */\n";
        }
        file.write(text);
    }

    // The viewer as the window has it.
    CodeView view;
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(12);
    view.setFont(font);
    view.setLineWrapMode(QPlainTextEdit::NoWrap);
    view.resize(839, 591);
    view.show();
    velnor::FileViewer viewer(&view);
    QElapsedTimer clock;
    clock.start();
    viewer.open(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC), QFile::encodeName(path));
    runUntil([&] { return !viewer.fill()->isRunning(); });
    std::printf("file: %s, %s MiB, %d lines, in the viewer in %.1f s, the viewer's text %.0f MiB\n",
                qPrintable(QFileInfo(path).fileName()), qPrintable(sizeMiB(path)), view.lineCount(),
                clock.elapsed() / 1000.0, statusMiB("VmRSS:"));

    std::printf("%-28s %8s %10s %10s %12s %14s %10s\n", "print", "pages", "paging s", "total s", "held ms", "peak +MiB",
                "PDF MiB");
    {
        QPrinter printer(QPrinter::HighResolution);
        const QString pdf = work.filePath(QStringLiteral("listare.pdf"));
        pdfPrinter(printer, pdf);
        resetPeak();
        const double before = statusMiB("VmRSS:");
        velnor::ListingPrint listing(&view, viewer.fill(), &printer, QFileInfo(path).fileName());
        bool ended = false;
        double paged = 0;
        QObject::connect(&listing, &velnor::ListingPrint::finished, [&] { ended = true; });
        QObject::connect(&listing, &velnor::ListingPrint::pagePrinted, [&](int page, int) {
            if (page == 1) {
                paged = clock.elapsed() / 1000.0;
            }
        });
        HoldWatch hold;
        clock.restart();
        listing.start();
        runUntil([&] { return ended; });
        std::printf("%-28s %8d %10.1f %10.1f %12.1f %14.0f %10s\n", "listing, in slices", listing.pageCount(), paged,
                    clock.elapsed() / 1000.0, hold.longestMs(), statusMiB("VmHWM:") - before, qPrintable(sizeMiB(pdf)));
    }

    const double oldLimit = qEnvironmentVariableIsSet("VELNOR_PRINT_BENCH_OLD_MB")
                                ? qEnvironmentVariable("VELNOR_PRINT_BENCH_OLD_MB").toDouble()
                                : 24;
    if (double(QFileInfo(path).size()) / (1 << 20) > oldLimit) {
        std::printf("%-28s skipped above %.0f MiB\n", "copy + QTextDocument::print", oldLimit);
        return 0;
    }
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = work.filePath(QStringLiteral("copie.pdf"));
    pdfPrinter(printer, pdf);
    resetPeak();
    const double before = statusMiB("VmRSS:");
    clock.restart();
    // All of it on the window's thread, in one call: the hold is the whole time.
    {
        const std::unique_ptr<QTextDocument> copy(view.document()->clone());
        view.colours()->colourDocument(copy.get());
        copy->print(&printer);
    }
    const double seconds = clock.elapsed() / 1000.0;
    std::printf("%-28s %8s %10s %10.1f %12.0f %14.0f %10s\n", "copy + QTextDocument::print", "-", "-", seconds,
                seconds * 1000, statusMiB("VmHWM:") - before, qPrintable(sizeMiB(pdf)));
    return 0;
}
