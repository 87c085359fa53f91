// Times velnor-check's whole check on the bundled course and on a generated course of many
// pages, beside the time it takes only to read the same pages (the floor for any checker). Then
// the program itself, in a process of its own for its peak memory, on single large pages (a
// one-line page of 200,000 links, a page of 50 MB) and on the C/C++ reference that Debian packages
// (cppreference-doc-en-html, set up as a course with its pages under info/) when it is installed,
// beside Debian's general link checker (linkchecker) when asked, and beside another build of
// velnor-check (--baseline, e.g. an older one) when given.
//
//   velnor-check-bench [--pages N] [--runs R] [--baseline VELNOR_CHECK] [--linkchecker] [BUNDLED_COURSE]

#include "check/coursecheck.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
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
    double pagesMb = 0;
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
        figures.links = report.linkCount;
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
        figures.pagesMb = static_cast<double>(bytes) / (1 << 20);
    }
    figures.checkMs = medianMs(checks);
    figures.cpuMs = medianMs(cpus);
    figures.readMs = medianMs(reads);
    return figures;
}

void print(const char* name, const Figures& f) {
    std::printf("%-12s %7d %8zu %9d %10.1f %10.1f %10.0f %13.1f %9.1f\n", name, f.pages, f.links, f.findings, f.checkMs,
                f.cpuMs, f.pages / (f.checkMs / 1000.0), f.readMs, f.pagesMb);
}

// A program run in a process of its own: wall time, peak memory, and what it printed.
struct ProcessRun {
    double seconds = 0;
    double peakMb = 0;
    int status = -1;
    QByteArray out;
};

// Programs are started by a small process forked at the very start: a process's peak memory counts
// what it was forked from, and this one grows while it generates courses.
int toRunner = -1;
int fromRunner = -1;

struct RunnerReply {
    double seconds;
    long peakKb;
    int status;
};

bool readFully(int fd, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = ::read(fd, bytes, size);
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeFully(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n <= 0) {
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Each request: its size, then the time limit, the working folder, the output file and the
// command, each ended by a NUL.
[[noreturn]] void runnerLoop(int in, int out) {
    while (true) {
        std::uint32_t size = 0;
        if (!readFully(in, &size, sizeof size)) {
            _exit(0);
        }
        std::vector<char> payload(size);
        if (!readFully(in, payload.data(), size)) {
            _exit(0);
        }
        std::vector<char*> parts;
        for (std::size_t i = 0; i < size; i += std::strlen(payload.data() + i) + 1) {
            parts.push_back(payload.data() + i);
        }
        RunnerReply reply{-2, 0, -1};
        if (parts.size() >= 4) {
            const double limit = std::atof(parts[0]);
            std::vector<char*> argv(parts.begin() + 3, parts.end());
            argv.push_back(nullptr);
            timespec begin{};
            clock_gettime(CLOCK_MONOTONIC, &begin);
            const pid_t pid = fork();
            if (pid == 0) {
                const int output = open(parts[2], O_WRONLY | O_CREAT | O_TRUNC, 0600);
                const int null = open("/dev/null", O_WRONLY);
                if (chdir(parts[1]) != 0 || output < 0 || null < 0 || dup2(output, 1) < 0 || dup2(null, 2) < 0) {
                    _exit(127);
                }
                execvp(argv[0], argv.data());
                _exit(127);
            }
            int status = 0;
            struct rusage usage {};
            double seconds = 0;
            while (pid > 0) {
                const pid_t done = wait4(pid, &status, WNOHANG, &usage);
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                seconds = static_cast<double>(now.tv_sec - begin.tv_sec) + (now.tv_nsec - begin.tv_nsec) / 1e9;
                if (done == pid) {
                    reply = {seconds, usage.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
                    break;
                }
                if (seconds > limit) {
                    kill(pid, SIGKILL);
                    wait4(pid, &status, 0, &usage);
                    reply = {-1, 0, -1}; // did not finish
                    break;
                }
                usleep(2000);
            }
        }
        if (!writeFully(out, &reply, sizeof reply)) {
            _exit(0);
        }
    }
}

void startRunner() {
    int requests[2];
    int replies[2];
    if (pipe(requests) != 0 || pipe(replies) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(requests[1]);
        close(replies[0]);
        runnerLoop(requests[0], replies[1]);
    }
    close(requests[0]);
    close(replies[1]);
    toRunner = requests[1];
    fromRunner = replies[0];
}

ProcessRun runProcess(const QStringList& command, const QString& workingFolder, double limitSeconds = 600) {
    ProcessRun run;
    QTemporaryDir outDir;
    const QString outPath = outDir.filePath(QStringLiteral("out"));
    QByteArray payload = QByteArray::number(limitSeconds) + '\0' + QFile::encodeName(workingFolder) + '\0' +
                         QFile::encodeName(outPath) + '\0';
    for (const QString& arg : command) {
        payload += QFile::encodeName(arg) + '\0';
    }
    const auto size = static_cast<std::uint32_t>(payload.size());
    RunnerReply reply{-2, 0, -1};
    if (!writeFully(toRunner, &size, sizeof size) || !writeFully(toRunner, payload.constData(), size) ||
        !readFully(fromRunner, &reply, sizeof reply)) {
        return run;
    }
    run.seconds = reply.seconds;
    run.peakMb = static_cast<double>(reply.peakKb) / 1024.0;
    run.status = reply.status;
    QFile out(outPath);
    if (out.open(QIODevice::ReadOnly)) {
        run.out = out.readAll();
    }
    return run;
}

// The smallest course around one large page: the page is the home page.
void singlePageCourse(const QString& root, const QByteArray& page) {
    write(root + "/info/txHome.htm", page);
    for (const char* start : {"txContents.htm", "ReferC/ReferC.htm", "txBooks.htm", "txSearch.htm"}) {
        write(root + "/info/" + start, "<title>x</title>\n");
    }
    write(root + "/qz417/txArchQZ417.htm", "<title>arhiva</title>\n");
}

// Minified: one line of `links` links to the page's own anchors.
QByteArray oneLinePage(int links) {
    QByteArray page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Index</title></head><body>";
    page.reserve(links * 40);
    for (int i = 0; i < links; ++i) {
        page += "<a href=\"txHome.htm#n" + QByteArray::number(i) + "\">" + QByteArray::number(i) + "</a> ";
    }
    return page + "</body></html>\n";
}

// Lesson text with a picture, a style attribute and two links every 2.5 KB, up to `bytes`.
QByteArray largePage(qsizetype bytes) {
    const QByteArray part =
        QByteArray("<p>Text de lectie, destul de lung pentru o pagina obisnuita a cursului, cu "
                   "<code>printf</code> si <em>pointeri</em>.</p>\n")
            .repeated(20) +
        "<p style=\"margin: 1em\"><img src=\"txHome.htm\" alt=\"\"> <a href=\"txHome.htm\">acasa</a> "
        "<a href=\"txBooks.htm#sus\">carti</a></p>\n";
    QByteArray page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Mare</title></head><body>\n";
    page.reserve(bytes + part.size());
    while (page.size() < bytes) {
        page += part;
    }
    return page + "</body></html>\n";
}

void printProgram(const char* course, const char* checker, double pageMb, const ProcessRun& run) {
    if (run.seconds < 0) {
        std::printf("%-22s %-12s %9.1f %10s %10s %10s\n", course, checker, pageMb, "unfinished", "-", "-");
    } else if (pageMb > 0) {
        std::printf("%-22s %-12s %9.1f %10.2f %10.0f %10.1f\n", course, checker, pageMb, run.seconds, run.peakMb,
                    run.peakMb / pageMb);
    } else {
        std::printf("%-22s %-12s %9s %10.2f %10.0f %10s\n", course, checker, "-", run.seconds, run.peakMb, "-");
    }
}

// The files that the report says are missing: "nu exista: PATH" at the end of a line.
QSet<QByteArray> missingIn(const QByteArray& report) {
    QSet<QByteArray> missing;
    for (const QByteArray& line : report.split('\n')) {
        const qsizetype at = line.indexOf("nu exista: ");
        if (line.contains(": eroare: ") && at >= 0) {
            missing.insert(line.mid(at + 11));
        }
    }
    return missing;
}

// Missing files in linkchecker's CSV output: "No such file or directory: '/course/PATH'".
QSet<QByteArray> missingInLinkchecker(const QByteArray& csv, const QByteArray& root) {
    QSet<QByteArray> missing;
    const QByteArray mark = "No such file or directory: '" + root + "/";
    for (const QByteArray& line : csv.split('\n')) {
        const qsizetype at = line.indexOf(mark);
        if (at >= 0) {
            const qsizetype end = line.indexOf('\'', at + mark.size());
            missing.insert(line.mid(at + mark.size(), end - at - mark.size()));
        }
    }
    return missing;
}

void programFigures(const QString& checker, const QString& baseline, bool withLinkchecker) {
    std::printf("\nvelnor-check in a process of its own (wall time, peak resident memory)\n");
    std::printf("%-22s %-12s %9s %10s %10s %10s\n", "course", "checker", "page MB", "seconds", "peak MB", "peak/page");
    struct Large {
        const char* name;
        QByteArray page;
    };
    Large pages[] = {{"one line, 200000 links", oneLinePage(200000)}, {"page of 50 MB", largePage(50 << 20)}};
    for (Large& large : pages) {
        QTemporaryDir dir;
        singlePageCourse(dir.path(), large.page);
        const double pageMb = static_cast<double>(large.page.size()) / (1 << 20);
        large.page.clear();
        printProgram(large.name, "velnor-check", pageMb, runProcess({checker, dir.path()}, dir.path()));
        if (!baseline.isEmpty()) {
            printProgram(large.name, "baseline", pageMb, runProcess({baseline, dir.path()}, dir.path(), 60));
        }
    }

    const QString reference = QStringLiteral("/usr/share/cppreference/doc/html");
    if (!QFileInfo(reference).isDir()) {
        std::printf("cppreference: not installed (apt-get install cppreference-doc-en-html)\n");
        return;
    }
    QTemporaryDir dir;
    const QString info = dir.path() + QStringLiteral("/info");
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), reference, info}) != 0) {
        std::printf("cppreference: cannot copy %s\n", qPrintable(reference));
        return;
    }
    // linkchecker gives up root for nobody, keeping the group root: the copy must be readable by all.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ReadGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::ExeOther);
    const ProcessRun ours = runProcess({checker, dir.path()}, dir.path());
    printProgram("cppreference", "velnor-check", 0, ours);
    if (!baseline.isEmpty()) {
        printProgram("cppreference", "baseline", 0, runProcess({baseline, dir.path()}, dir.path()));
    }
    const QSet<QByteArray> oursMissing = missingIn(ours.out);
    std::printf("cppreference: velnor-check names %lld missing files\n", static_cast<long long>(oursMissing.size()));
    if (!withLinkchecker) {
        std::printf("linkchecker: not run (--linkchecker runs it: about 3 minutes)\n");
        return;
    }
    const QString linkchecker = QStandardPaths::findExecutable(QStringLiteral("linkchecker"));
    if (linkchecker.isEmpty()) {
        std::printf("linkchecker: not installed (apt-get install linkchecker)\n");
        return;
    }
    // linkchecker writes as nobody.
    QTemporaryDir csvDir;
    QFile::setPermissions(csvDir.path(), QFileDevice::Permissions(0x7777));
    const QString csv = csvDir.path() + QStringLiteral("/linkchecker.csv");
    const ProcessRun theirs =
        runProcess({linkchecker, QStringLiteral("--no-status"), QStringLiteral("-o"), QStringLiteral("none"),
                    QStringLiteral("-F"), QStringLiteral("csv/") + csv, QUrl::fromLocalFile(info + "/").toString()},
                   dir.path(), 1200);
    printProgram("cppreference", "linkchecker", 0, theirs);
    QFile csvFile(csv);
    const QSet<QByteArray> theirsMissing = csvFile.open(QIODevice::ReadOnly)
                                               ? missingInLinkchecker(csvFile.readAll(), QFile::encodeName(dir.path()))
                                               : QSet<QByteArray>();
    std::printf("cppreference: linkchecker (status %d) names %lld missing files; of those, velnor-check does not "
                "name:\n",
                theirs.status, static_cast<long long>(theirsMissing.size()));
    for (const QByteArray& path : theirsMissing) {
        if (!oursMissing.contains(path)) {
            std::printf("  %s\n", path.constData());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    startRunner();
    int pages = 5000;
    int runs = 3;
    QString bundled;
    QString baseline;
    bool withLinkchecker = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if ((arg == "--pages" || arg == "--runs") && i + 1 < argc) {
            (arg == "--pages" ? pages : runs) = std::max(1, QByteArray(argv[++i]).toInt());
        } else if (arg == "--baseline" && i + 1 < argc) {
            baseline = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--linkchecker") {
            withLinkchecker = true;
        } else if (!arg.startsWith('-')) {
            bundled = QString::fromLocal8Bit(arg);
        } else {
            std::fprintf(stderr, "usage: velnor-check-bench [--pages N] [--runs R] [--baseline VELNOR_CHECK] "
                                 "[--linkchecker] [BUNDLED_COURSE]\n");
            return 2;
        }
    }
    QTemporaryDir dir;
    QElapsedTimer generation;
    generation.start();
    generateCourse(dir.path(), pages);
    std::printf("generated a course of %d pages in %.0f ms (median of %d runs below)\n\n", pages,
                static_cast<double>(generation.elapsed()), runs);
    std::printf("%-12s %7s %8s %9s %10s %10s %10s %13s %9s\n", "course", "pages", "links", "findings", "check ms",
                "cpu ms", "pages/s", "read-only ms", "pages MB");
    if (!bundled.isEmpty()) {
        print("bundled", measure(bundled, runs));
    }
    print("generated", measure(dir.path(), runs));
    programFigures(QStringLiteral(VELNOR_CHECK_PROGRAM), baseline, withLinkchecker);
    return 0;
}
