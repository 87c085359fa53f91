#include "check/coursecheck.h"

#include "check/checkcontext.h"
#include "check/coursefiles.h"
#include "check/linkpass.h"
#include "check/linktext.h"
#include "check/namepass.h"
#include "check/programpass.h"
#include "check/resourcepass.h"
#include "check/searchpass.h"
#include "core/filereasons.h"
#include "core/folders.h"
#include "core/sections.h"
#include "search/usablecores.h"

#include <QDir>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <sys/stat.h>
#include <thread>

namespace velnor {

int CheckReport::count(Finding::Kind kind) const {
    return static_cast<int>(
        std::count_if(findings.begin(), findings.end(), [kind](const Finding& f) { return f.kind == kind; }));
}

namespace {

// The programs folders the menu can set, the one at start first.
QStringList programsFolders() {
    QStringList folders{Course().ProgramsFolder};
    for (int section = 0; section < static_cast<int>(std::size(MenuSections)); ++section) {
        if (MenuSections[section].programsFolder && !folders.contains(programsFolderOf(section))) {
            folders << programsFolderOf(section);
        }
    }
    return folders;
}

// One run of the check over a course folder that could be listed: the pages read and their links
// and resources checked as they come, then the passes that need every page: style sheets, routes,
// programs, searches, names.
class CheckRun {
public:
    CheckRun(QByteArray root, CheckOptions options, CheckReport& report)
        : m_check(std::move(root), options, report), m_links(m_check), m_resources(m_check) {}

    void run(CourseFiles& files) {
        CheckReport& report = m_check.report;
        report.findings = std::move(files.problems);
        m_check.folders = programsFolders();
        for (const QString& folder : m_check.folders) {
            report.programsFolders << QDir::fromNativeSeparators(folder).remove(QLatin1Char('/'));
        }
        m_check.pages = std::move(files.pages);
        for (std::size_t p = 0; p < m_check.pages.size(); ++p) {
            m_check.pageIndex.insert(m_check.pages[p], static_cast<int>(p));
        }
        m_check.readable.assign(m_check.pages.size(), true);
        m_check.routes.emplace(static_cast<int>(m_check.pages.size()), m_check.folders, 0);
        checkStartPages();
        readAndCheckPages();
        m_resources.checkStyleSheets();
        m_check.routes->run();
        checkReached();
        ProgramPass programs(m_check);
        programs.checkProgramLinks(m_links.programLinks());
        checkSearchWords(m_check, m_links.searchWords());
        checkNames(m_check, files.documents);
        std::stable_sort(report.findings.begin(), report.findings.end(), [](const Finding& a, const Finding& b) {
            return std::make_tuple(a.file, a.line, a.column) < std::make_tuple(b.file, b.line, b.column);
        });
        programs.addRouteNotes();
    }

private:
    // Every page read and scanned, on all cores (the reading is most of the work), then checked,
    // a batch at a time: what is kept of a page once it is checked is its findings, so that the
    // memory stays that of a batch of pages however large the course is.
    void readAndCheckPages() {
        const std::size_t batch = 256;
        const int readerCount = std::clamp(usableCoreCount(), 1, 16);
        for (std::size_t first = 0; first < m_check.pages.size(); first += batch) {
            const std::size_t count = std::min(batch, m_check.pages.size() - first);
            std::vector<PageScan> scans(count);
            std::vector<int> readErrors(count, 0);
            std::atomic<std::size_t> next{0};
            std::exception_ptr failure;
            std::mutex failureMutex;
            auto scanPages = [&] {
                try {
                    for (std::size_t i; (i = next++) < count;) {
                        QByteArray bytes;
                        int error = 0;
                        if (readFile(m_check.rootSlash + m_check.pages[first + i], bytes, error)) {
                            scans[i] = scanPage(bytes);
                        } else {
                            readErrors[i] = error ? error : EIO;
                        }
                    }
                } catch (...) {
                    const std::lock_guard<std::mutex> lock(failureMutex);
                    failure = std::current_exception();
                    next = count;
                }
            };
            std::vector<std::thread> readers(static_cast<std::size_t>(std::min<int>(readerCount, count) - 1));
            for (std::thread& reader : readers) {
                reader = std::thread(scanPages);
            }
            scanPages();
            for (std::thread& reader : readers) {
                reader.join();
            }
            if (failure) {
                std::rethrow_exception(failure);
            }
            for (std::size_t i = 0; i < count; ++i) {
                const int page = static_cast<int>(first + i);
                if (readErrors[i] != 0) {
                    m_check.readable[first + i] = false;
                    m_check.add(m_check.pages[first + i], 0, 0, Finding::Kind::Error,
                                QStringLiteral("pagina nu poate fi citita (%1)")
                                    .arg(reasonText(readErrors[i], ReasonReader::Author)));
                    continue;
                }
                ++m_check.report.pages;
                checkPage(page, scans[i]);
                scans[i] = PageScan();
            }
        }
    }

    void checkStartPages() {
        std::vector<int> startPages;
        for (int section = 0; section < static_cast<int>(std::size(MenuSections)); ++section) {
            const QByteArray start =
                QByteArray(MenuSections[section].pagesFolder).mid(1) + MenuSections[section].startPage;
            startPages.push_back(m_check.pageIndex.value(start, -1));
            struct stat st;
            if (startPages.back() < 0 && stat((m_check.rootSlash + start).constData(), &st) != 0) {
                m_check.add(start, 0, 0, Finding::Kind::Error,
                            QStringLiteral("pagina de start a sectiunii \"%1\" nu exista").arg(captionOf(section)));
            }
        }
        m_check.routes->setStartPages(std::move(startPages));
    }

    // Every link and resource of the page, through their passes; then what it asks for that Velnor
    // does not give, and how its text is declared.
    void checkPage(int p, const PageScan& scan) {
        const QByteArray& page = m_check.pages[static_cast<std::size_t>(p)];
        const QUrl pageUrl = urlOfFile(m_check.rootSlash + page);
        const QUrl base = scan.baseHref.isEmpty() ? pageUrl : pageUrl.resolved(linkUrl(scan.baseHref, scan.encoding));
        m_links.checkPage(p, scan, pageUrl, base);
        for (const PageResource& resource : scan.resources) {
            m_resources.checkResource(page, resource, base, scan.encoding);
        }
        // Velnor gives a page no file chooser: a study program has no use for uploads.
        for (const PagePlace& input : scan.fileInputs) {
            m_check.add(
                page, input.line, input.column, Finding::Kind::Warning,
                QStringLiteral("Velnor nu ofera alegerea fisierelor: campul <input type=\"file\"> nu poate alege "
                               "niciun fisier"));
        }
        // A page whose text is not ASCII must say how it is written, where the browser looks.
        if (scan.nonAsciiLine > 0 && !scan.declaresCharset && scan.lateCharset.line > 0) {
            m_check.add(page, scan.lateCharset.line, scan.lateCharset.column, Finding::Kind::Warning,
                        QStringLiteral("pagina are caractere in afara ASCII, dar isi declara codificarea prea tarziu: "
                                       "browserul cauta <meta charset> doar in head sau in primii 1024 de octeti si o "
                                       "ignora pe aceasta"));
        } else if (scan.nonAsciiLine > 0 && !scan.declaresCharset) {
            m_check.add(page, scan.nonAsciiLine, scan.nonAsciiColumn, Finding::Kind::Warning,
                        QStringLiteral("pagina are caractere in afara ASCII, dar nu isi declara codificarea "
                                       "(<meta charset=\"utf-8\">)"));
        }
    }

    // Pages that no route reaches.
    void checkReached() {
        for (int p = 0; p < static_cast<int>(m_check.pages.size()); ++p) {
            if (m_check.readable[static_cast<std::size_t>(p)] && m_check.routes->foldersOf(p) == 0) {
                m_check.add(m_check.pages[static_cast<std::size_t>(p)], 1, 1, Finding::Kind::Warning,
                            QStringLiteral("nicio pagina de start nu duce la aceasta pagina prin legaturi"));
            }
        }
    }

    CheckContext m_check;
    LinkPass m_links;
    ResourcePass m_resources;
};

} // namespace

CourseCheck::CourseCheck(QByteArray folder, CheckOptions options) : m_folder(std::move(folder)), m_options(options) {}

CheckReport CourseCheck::run() {
    CheckReport report;
    // The folder as the program would see it when started there.
    char resolved[PATH_MAX];
    if (!realpath(m_folder.isEmpty() ? "." : m_folder.constData(), resolved)) {
        report.readable = false;
        report.folderProblem = reasonText(errno, ReasonReader::Author);
        return report;
    }
    CourseFiles files;
    int rootError = 0;
    if (!listCourse(resolved, files, rootError)) {
        report.readable = false;
        report.folderProblem = reasonText(rootError, ReasonReader::Author);
        return report;
    }
    CheckRun(resolved, m_options, report).run(files);
    return report;
}

} // namespace velnor
