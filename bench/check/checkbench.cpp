// Times velnor-check's whole check on the bundled course and on a generated course of many
// pages, beside the time it takes only to read the same pages (the floor for any checker).
//
//   velnor-check-bench [--pages N] [--runs R] [BUNDLED_COURSE]

#include "check/coursecheck.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace velnor;

namespace {

void write(const QString& path, const QByteArray& text, bool executable = false) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    if (executable) {
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    }
}

// A course of `pages` lessons, 100 to a folder, each about 4 KB with some twenty links: its
// neighbours, the contents, a program, two searches out of fifty words, a document, an
// Internet address, and on every tenth page a frame.
void generateCourse(const QString& root, int pages) {
    const int folders = (pages + 99) / 100;
    QByteArray contents = "<meta charset=\"utf-8\"><title>Cuprins</title>\n";
    for (int f = 0; f < folders; ++f) {
        contents +=
            "<a href=\"lectii/c" + QByteArray::number(f) + "/l0.htm\">capitolul " + QByteArray::number(f) + "</a>\n";
    }
    write(root + "/info/txContents.htm", contents);
    for (const char* start : {"txHome.htm", "ReferC/ReferC.htm", "txBooks.htm", "txSearch.htm"}) {
        const QByteArray up = QByteArray("../").repeated(static_cast<int>(QByteArray(start).count('/')));
        write(root + "/info/" + start, "<title>x</title><a href=\"" + up + "txContents.htm\">cuprins</a>\n");
    }
    write(root + "/qz417/txArchQZ417.htm", "<title>arhiva</title><a href=\"../info/txContents.htm\">cuprins</a>\n");
    write(root + "/info/curs.VLR", "document\n");
    for (int p = 0; p < pages / 10; ++p) {
        const QByteArray name = "/p" + QByteArray::number(p) + ".EXE";
        write(root + "/progs" + name, "#!/bin/sh\n", true);
        write(root + "/qz417" + name, "#!/bin/sh\n", true);
        write(root + "/progs/p" + QByteArray::number(p) + ".c",
              "int main(void) { return 0; } /* cuvant" + QByteArray::number(p % 50) + " */\n");
    }
    const QByteArray filler = QByteArray("<p>Text de lectie, destul de lung pentru o pagina obisnuita a cursului, cu "
                                         "<code>printf</code> si <em>pointeri</em>.</p>\n")
                                  .repeated(20);
    for (int p = 0; p < pages; ++p) {
        const int f = p / 100;
        const int i = p % 100;
        QByteArray page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Lectia " +
                          QByteArray::number(p) + "</title></head><body>\n" + filler;
        page += "<p><a href=\"../../txContents.htm\">cuprins</a> <a href=\"../../curs.VLR\">document</a> "
                "<a href=\"https://example.org/\">Internet</a></p>\n";
        for (int n = 1; n <= 8; ++n) {
            const int other = (i + n) % 100;
            if (f * 100 + other < pages) {
                page += "<a href=\"l" + QByteArray::number(other) + ".htm#s" + QByteArray::number(n) + "\">" +
                        QByteArray::number(other) + "</a>\n";
            }
        }
        if (i + 1 < 100 && p + 1 < pages) {
            page += "<a href=\"l" + QByteArray::number(i + 1) + ".htm\">urmatoarea</a>\n";
        }
        page += "<a href=\"p" + QByteArray::number(p / 10) + ".EXE\">ruleaza</a>\n";
        page += "<a href=\"xsearch?w=cuvant" + QByteArray::number(p % 50) +
                "\">cauta</a> <a href=\"xsearch?w=printf\">"
                "printf</a>\n";
        if (p % 10 == 0) {
            page += "<iframe src=\"l" + QByteArray::number((i + 50) % 100) + ".htm\"></iframe>\n";
        }
        page += filler + "</body></html>\n";
        write(root + "/info/lectii/c" + QByteArray::number(f) + "/l" + QByteArray::number(i) + ".htm", page);
    }
}

double medianMs(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Figures {
    int pages = 0;
    std::size_t links = 0;
    int findings = 0;
    double checkMs = 0;
    double cpuMs = 0;
    double readMs = 0;
};

Figures measure(const QString& course, int runs) {
    Figures figures;
    std::vector<double> checks;
    std::vector<double> cpus; // all threads' processor time: the wall time on an idle machine is near it or below
    std::vector<double> reads;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpu = std::clock();
        const CheckReport report = CourseCheck(QFile::encodeName(course), {}).run();
        checks.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        cpus.push_back(static_cast<double>(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC);
        figures.pages = report.pages;
        figures.links = report.links.size();
        figures.findings = static_cast<int>(report.findings.size());

        timer.restart();
        qint64 bytes = 0;
        QDirIterator it(course, {QStringLiteral("*.htm")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly)) {
                bytes += file.readAll().size();
            }
        }
        reads.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    figures.checkMs = medianMs(checks);
    figures.cpuMs = medianMs(cpus);
    figures.readMs = medianMs(reads);
    return figures;
}

void print(const char* name, const Figures& f) {
    std::printf("%-12s %7d %8zu %9d %10.1f %10.1f %10.0f %13.1f\n", name, f.pages, f.links, f.findings, f.checkMs,
                f.cpuMs, f.pages / (f.checkMs / 1000.0), f.readMs);
}

} // namespace

int main(int argc, char** argv) {
    int pages = 5000;
    int runs = 3;
    QString bundled;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if ((arg == "--pages" || arg == "--runs") && i + 1 < argc) {
            (arg == "--pages" ? pages : runs) = std::max(1, QByteArray(argv[++i]).toInt());
        } else if (!arg.startsWith('-')) {
            bundled = QString::fromLocal8Bit(arg);
        } else {
            std::fprintf(stderr, "usage: velnor-check-bench [--pages N] [--runs R] [BUNDLED_COURSE]\n");
            return 2;
        }
    }
    QTemporaryDir dir;
    QElapsedTimer generation;
    generation.start();
    generateCourse(dir.path(), pages);
    std::printf("generated a course of %d pages in %.0f ms (median of %d runs below)\n\n", pages,
                static_cast<double>(generation.elapsed()), runs);
    std::printf("%-12s %7s %8s %9s %10s %10s %10s %13s\n", "course", "pages", "links", "findings", "check ms", "cpu ms",
                "pages/s", "read-only ms");
    if (!bundled.isEmpty()) {
        print("bundled", measure(bundled, runs));
    }
    print("generated", measure(dir.path(), runs));
    return 0;
}
