#include "check/coursecheck.h"

#include "check/coursefiles.h"
#include "check/courseroutes.h"
#include "check/linktext.h"
#include "check/ruleoutcome.h"
#include "core/filereasons.h"
#include "core/folders.h"
#include "core/realfolder.h"
#include "core/sections.h"
#include "links/courseurl.h"
#include "links/linkrules.h"
#include "search/searchsink.h"
#include "search/treesearch.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <exception>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velnor {

int CheckReport::count(Finding::Kind kind) const {
    return static_cast<int>(
        std::count_if(findings.begin(), findings.end(), [kind](const Finding& f) { return f.kind == kind; }));
}

namespace {

enum class FileState { Regular, Missing, Outside, Loop, Special };

QString captionOf(int section) {
    QString caption = QString::fromLatin1(MenuSections[section].caption);
    caption.remove(QLatin1Char('"'));
    return caption;
}

// Whether a local address's path asks for a NUL, which no file name holds: the rules stop it as
// no file of the course.
bool namesNul(const QUrl& target) {
    return target.isLocalFile() && target.path(QUrl::FullyEncoded).contains(QLatin1String("%00"));
}

class HitCounter final : public SearchSink {
public:
    void fileFound(const SearchHit&) override {}
    void finished(int hitCount) override { hits = hitCount; }
    int hits = 0;
};

struct ProgramLink {
    std::size_t link;              // into the report's links
    int page;                      // into the pages
    std::vector<QByteArray> paths; // per programs folder, below the course folder
    std::vector<bool> exists;      // per programs folder
};

// One run of the check over a course folder that could be listed.
class CheckRun {
public:
    CheckRun(QByteArray root, CheckOptions options, CheckReport& report)
        : m_root(std::move(root)), m_rootSlash(m_root.endsWith('/') ? m_root : m_root + '/'), m_options(options),
          m_report(report), m_courseFolder(baseFolderFrom(pathFromBytes(m_root))) {}

    void run(CourseFiles& files) {
        m_report.findings = std::move(files.problems);
        listProgramsFolders();
        m_pages = std::move(files.pages);
        for (std::size_t p = 0; p < m_pages.size(); ++p) {
            m_pageIndex.insert(m_pages[p], static_cast<int>(p));
        }
        m_readable.assign(m_pages.size(), true);
        m_routes.emplace(static_cast<int>(m_pages.size()), m_folders, 0);
        checkStartPages();
        readAndCheckPages();
        checkStyleSheets();
        m_routes->run();
        checkReached();
        checkProgramLinks();
        checkSearchWords();
        checkNames(files.documents);
        std::stable_sort(m_report.findings.begin(), m_report.findings.end(), [](const Finding& a, const Finding& b) {
            return std::make_tuple(a.file, a.line, a.column) < std::make_tuple(b.file, b.line, b.column);
        });
        addRouteNotes();
    }

private:
    // The programs folders the menu can set, the one at start first.
    void listProgramsFolders() {
        m_folders = QStringList{Course().ProgramsFolder};
        for (const MenuSection& section : MenuSections) {
            if (section.programsFolder && !m_folders.contains(programsFolderOf(section))) {
                m_folders << programsFolderOf(section);
            }
        }
        for (const QString& folder : m_folders) {
            m_report.programsFolders << QDir::fromNativeSeparators(folder).remove(QLatin1Char('/'));
        }
        m_brokenAfter.assign(static_cast<std::size_t>(m_folders.size()), 0);
    }

    static QString programsFolderOf(const MenuSection& section) {
        return QDir::toNativeSeparators(QString::fromLatin1(section.programsFolder));
    }

    // Every page read and scanned, on all cores (the reading is most of the work), then checked,
    // a batch at a time: what is kept of a page once it is checked is its findings, so that the
    // memory stays that of a batch of pages however large the course is.
    void readAndCheckPages() {
        const std::size_t batch = 256;
        const int readerCount = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 16u));
        for (std::size_t first = 0; first < m_pages.size(); first += batch) {
            const std::size_t count = std::min(batch, m_pages.size() - first);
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
                        if (readFile(m_rootSlash + m_pages[first + i], bytes, error)) {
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
                    m_readable[first + i] = false;
                    add(m_pages[first + i], 0, 0, Finding::Kind::Error,
                        QStringLiteral("pagina nu poate fi citita (%1)").arg(errnoText(readErrors[i])));
                    continue;
                }
                ++m_report.pages;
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
            startPages.push_back(m_pageIndex.value(start, -1));
            struct stat st;
            if (startPages.back() < 0 && stat((m_rootSlash + start).constData(), &st) != 0) {
                add(start, 0, 0, Finding::Kind::Error,
                    QStringLiteral("pagina de start a sectiunii \"%1\" nu exista").arg(captionOf(section)));
            }
        }
        m_routes->setStartPages(std::move(startPages));
    }

    // Every link of the page, through the link rules; then how its text is declared.
    void checkPage(int p, const PageScan& scan) {
        const QByteArray& page = m_pages[static_cast<std::size_t>(p)];
        const QUrl pageUrl = urlOfFile(m_rootSlash + page);
        const QUrl base = scan.baseHref.isEmpty() ? pageUrl : pageUrl.resolved(linkUrl(scan.baseHref, scan.encoding));
        const QString current = pageUrl.toString(QUrl::FullyEncoded);
        scan.links.forEach([&](const PageLink& link) {
            QUrl target;
            if (link.kind == PageLink::Kind::Form && link.value.trimmed().isEmpty()) {
                target = pageUrl; // a form without an action is sent to its own page
            } else {
                target = base.resolved(linkUrl(link.value, scan.encoding));
            }
            if (link.kind == PageLink::Kind::Form && link.formGet) {
                target.setQuery(link.formQuery);
            }
            checkLink(p, current, link, target);
        });
        for (const PageResource& resource : scan.resources) {
            checkResource(page, resource, base, scan.encoding);
        }
        // Velnor gives a page no file chooser: a study program has no use for uploads.
        for (const PagePlace& input : scan.fileInputs) {
            add(page, input.line, input.column, Finding::Kind::Warning,
                QStringLiteral("Velnor nu ofera alegerea fisierelor: campul <input type=\"file\"> nu poate alege "
                               "niciun fisier"));
        }
        // A page whose text is not ASCII must say how it is written, where the browser looks.
        if (scan.nonAsciiLine > 0 && !scan.declaresCharset && scan.lateCharset.line > 0) {
            add(page, scan.lateCharset.line, scan.lateCharset.column, Finding::Kind::Warning,
                QStringLiteral("pagina are caractere in afara ASCII, dar isi declara codificarea prea tarziu: "
                               "browserul cauta <meta charset> doar in head sau in primii 1024 de octeti si o "
                               "ignora pe aceasta"));
        } else if (scan.nonAsciiLine > 0 && !scan.declaresCharset) {
            add(page, scan.nonAsciiLine, scan.nonAsciiColumn, Finding::Kind::Warning,
                QStringLiteral("pagina are caractere in afara ASCII, dar nu isi declara codificarea "
                               "(<meta charset=\"utf-8\">)"));
        }
    }

    void checkLink(int p, const QString& current, const PageLink& link, const QUrl& target) {
        CheckedLink checked;
        checked.page = m_pages[static_cast<std::size_t>(p)];
        checked.line = link.line;
        checked.column = link.column;
        checked.kind = link.kind;
        checked.url = target.toString(QUrl::FullyEncoded);
        const std::size_t linkIndex = m_report.links.size();
        const QString shown = shortened(link.value);
        auto warn = [&](const QString& text) {
            add(checked.page, link.line, link.column, Finding::Kind::Warning, text);
        };

        bool cancel = false;
        // What a student can follow is the student's, in this course page; a frame's source is the
        // page's own.
        const Navigation navigation{
            checked.url, current, link.kind == PageLink::Kind::Frame ? NavigationCause::Page : NavigationCause::Student,
            current};
        const RuleOutcome record = ask(navigation, 0, cancel);

        if (record.programRule) {
            checked.outcome = CheckedLink::Outcome::Program;
            checked.program = record.programPath.mid(m_courseFolder.size() + m_folders[0].size());
            ProgramLink program{linkIndex, p, {}, {}};
            for (int folder = 0; folder < static_cast<int>(m_folders.size()); ++folder) {
                bool ignored = false;
                const RuleOutcome each = folder == 0 ? record : ask(navigation, folder, ignored);
                program.paths.push_back(belowCourse(each.programPath));
                program.exists.push_back(each.programStarted);
                if (each.programStarted && isExecutableFile(bytesOfPath(each.programPath))) {
                    checked.startable |= 1u << folder;
                }
            }
            m_programLinks.push_back(std::move(program));
        }
        if (record.searched) {
            if (checked.outcome != CheckedLink::Outcome::Program) {
                checked.outcome = CheckedLink::Outcome::Search;
            }
            // A form's word is the one the student types.
            if (link.kind != PageLink::Kind::Form) {
                if (!CourseUrl(checked.url, m_courseFolder).subject().contains(QLatin1Char('='))) {
                    warn(QStringLiteral("legatura de cautare \"%1\" nu are \"=\" inaintea cuvantului: Velnor cauta "
                                        "toata adresa")
                             .arg(shown));
                } else if (record.searchWord.isEmpty()) {
                    warn(
                        QStringLiteral("legatura de cautare \"%1\" nu are niciun cuvant dupa primul \"=\"").arg(shown));
                } else {
                    m_searchWords[record.searchWord].push_back(linkIndex);
                }
            }
        }
        if (record.internetRefused) {
            checked.outcome = CheckedLink::Outcome::Internet;
            if (m_options.internet) {
                add(checked.page, link.line, link.column, Finding::Kind::Note,
                    QStringLiteral("legatura Internet: %1").arg(checked.url));
            }
        }
        if (record.editRule) {
            checked.outcome = CheckedLink::Outcome::Edit;
            if (!record.sourceWhy.isEmpty()) {
                add(checked.page, link.line, link.column, Finding::Kind::Error,
                    QStringLiteral("legatura \"Editeaza si ruleaza\" \"%1\" nu deschide sursa %2: %3")
                        .arg(shown, displayText(belowCourse(record.sourcePath)), record.sourceWhy));
            }
        }
        if (cancel && !record.programRule && !record.searched && !record.internetRefused && !record.editRule) {
            checked.outcome = CheckedLink::Outcome::Stopped;
            QString why;
            const CourseUrl where(checked.url, m_courseFolder);
            if (where.place() == CourseUrl::Place::OutsideCourse && namesNul(target)) {
                why = QStringLiteral("adresa cere in numele fisierului caracterul NUL (%00), pe care niciun fisier nu "
                                     "il poate avea");
            } else if (where.place() == CourseUrl::Place::OutsideCourse) {
                checked.outcome = CheckedLink::Outcome::Outside;
                why = QStringLiteral("duce in afara folderului cursului");
            } else if (where.place() == CourseUrl::Place::InsideCourse &&
                       leadsIntoLinkLoop(bytesOfPath(where.localPath()))) {
                why = reasonText(ELOOP);
            } else if (where.place() == CourseUrl::Place::InsideCourse &&
                       !isInsideRealFolder(where.localPath(), m_courseFolder)) {
                checked.outcome = CheckedLink::Outcome::Outside;
                why = QStringLiteral("printr-o legatura simbolica, duce in afara folderului cursului");
            } else {
                // Would the student's own click have started something? Then only the page asked
                // for it, which is not enough.
                bool ignored = false;
                const RuleOutcome asStudent =
                    ask({checked.url, current, NavigationCause::Student, current}, 0, ignored);
                why = asStudent.programRule || asStudent.searched || asStudent.editRule
                          ? QStringLiteral("sursa unui cadru nu poate porni un program, o cautare sau o sursa de "
                                           "editat")
                          : QStringLiteral("nu este o pagina (.htm), un document (.VLR) sau o adresa Internet (http)");
            }
            warn(QStringLiteral("Velnor opreste legatura \"%1\" fara niciun mesaj: %2").arg(shown, why));
        }
        if (!cancel) {
            const bool noRule = checked.outcome == CheckedLink::Outcome::Stopped;
            const CheckedLink::Outcome opens = checkOpened(p, link, shown, target, checked.target);
            if (noRule) {
                checked.outcome = opens;
            }
        }
        ++m_report.linkCount;
        // Program and search links are judged again once every page is read.
        if (m_options.keepLinks || checked.outcome == CheckedLink::Outcome::Program || record.searched) {
            m_report.links.push_back(std::move(checked));
        }
    }

    // A navigation that the rules let through: what it opens, and that it is there.
    CheckedLink::Outcome checkOpened(int p, const PageLink& link, const QString& shown, const QUrl& target,
                                     QByteArray& opened) {
        const QByteArray& page = m_pages[static_cast<std::size_t>(p)];
        const QByteArray path = QByteArray::fromPercentEncoding(target.path(QUrl::FullyEncoded).toLatin1());
        if (!target.isLocalFile() || !target.host().isEmpty() || !path.startsWith(m_rootSlash)) {
            add(page, link.line, link.column, Finding::Kind::Warning,
                QStringLiteral("legatura \"%1\" nu duce la un fisier al cursului").arg(shown));
            return CheckedLink::Outcome::Outside;
        }
        opened = path.mid(m_rootSlash.size());
        if (m_pageIndex.contains(opened)) {
            m_routes->addLink(p, m_pageIndex.value(opened));
            return CheckedLink::Outcome::Page;
        }
        struct stat st;
        if (stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
            return CheckedLink::Outcome::File;
        }
        if (stat(path.constData(), &st) == 0 && !S_ISDIR(st.st_mode)) {
            add(page, link.line, link.column, Finding::Kind::Error,
                QStringLiteral("legatura duce la un fisier special (%1), pe care Velnor nu il deschide: %2")
                    .arg(specialKind(st.st_mode), displayText(opened)));
            return CheckedLink::Outcome::Missing;
        }
        add(page, link.line, link.column, Finding::Kind::Error,
            QStringLiteral("legatura duce la un fisier care nu exista: %1").arg(displayText(opened)));
        return CheckedLink::Outcome::Missing;
    }

    // What a resource's path is on the disk, asked once per path.
    FileState fileState(const QByteArray& path) {
        const auto known = m_fileStates.constFind(path);
        if (known != m_fileStates.constEnd()) {
            return *known;
        }
        FileState state = FileState::Regular;
        struct stat st;
        if (lstat(path.constData(), &st) != 0) {
            state = FileState::Missing;
        } else if (!m_course.contains(path)) {
            state = leadsIntoLinkLoop(path) ? FileState::Loop : FileState::Outside;
        } else if (stat(path.constData(), &st) != 0) {
            state = FileState::Missing;
        } else if (!S_ISREG(st.st_mode)) {
            state = FileState::Special;
        }
        m_fileStates.insert(path, state);
        return state;
    }

    // A file that the browser loads by itself for a page or a style sheet: there, a regular file,
    // and inside the course folder, where Velnor lets pages load files.
    void checkResource(const QByteArray& file, const PageResource& resource, const QUrl& base,
                       const QByteArray& encoding) {
        if (resource.value.trimmed().isEmpty()) {
            return; // an empty address loads nothing
        }
        const QUrl target = base.resolved(linkUrl(resource.value, encoding));
        const QString scheme = target.scheme().toLower();
        const QString what = QString::fromLatin1(resource.what);
        const QString shown = shortened(resource.value);
        ++m_report.resourceCount;
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")) {
            if (m_options.internet) {
                add(file, resource.line, resource.column, Finding::Kind::Note,
                    QStringLiteral("resursa Internet %1: %2").arg(what, target.toString(QUrl::FullyEncoded)));
            }
            return;
        }
        if (scheme != QLatin1String("file")) {
            return; // data:, javascript: and the like load no file
        }
        const QByteArray path = QByteArray::fromPercentEncoding(target.path(QUrl::FullyEncoded).toLatin1());
        if (!target.host().isEmpty() || !path.startsWith(m_rootSlash)) {
            add(file, resource.line, resource.column, Finding::Kind::Warning,
                QStringLiteral("resursa %1 \"%2\" este in afara folderului cursului: Velnor nu o incarca")
                    .arg(what, shown));
            return;
        }
        const QByteArray below = path.mid(m_rootSlash.size());
        switch (fileState(path)) {
        case FileState::Missing:
            add(file, resource.line, resource.column, Finding::Kind::Error,
                QStringLiteral("resursa %1 nu exista: %2").arg(what, displayText(below)));
            break;
        case FileState::Outside:
            add(file, resource.line, resource.column, Finding::Kind::Warning,
                QStringLiteral("resursa %1 \"%2\", printr-o legatura simbolica, duce in afara folderului cursului: "
                               "Velnor nu o incarca")
                    .arg(what, shown));
            break;
        case FileState::Loop:
            add(file, resource.line, resource.column, Finding::Kind::Warning,
                QStringLiteral("resursa %1 \"%2\" nu duce la niciun fisier (%3): Velnor nu o incarca")
                    .arg(what, shown, reasonText(ELOOP)));
            break;
        case FileState::Special:
            add(file, resource.line, resource.column, Finding::Kind::Error,
                QStringLiteral("resursa %1 nu este un fisier obisnuit: %2").arg(what, displayText(below)));
            break;
        case FileState::Regular:
            if (resource.styleSheet && !m_styleSheetSet.contains(below)) {
                m_styleSheetSet.insert(below);
                m_styleSheets.push_back(below);
            }
            break;
        }
    }

    // The course's style sheets that pages load: what their url() and @import ask for, resolved
    // against the style sheet itself. An @import adds its style sheet to the list.
    void checkStyleSheets() {
        for (std::size_t i = 0; i < m_styleSheets.size(); ++i) {
            const QByteArray sheet = m_styleSheets[i];
            QByteArray bytes;
            int error = 0;
            if (!readFile(m_rootSlash + sheet, bytes, error)) {
                add(sheet, 0, 0, Finding::Kind::Error,
                    QStringLiteral("foaia de stil nu poate fi citita (%1)").arg(errnoText(error ? error : EIO)));
                continue;
            }
            const QUrl base = urlOfFile(m_rootSlash + sheet);
            for (const PageResource& resource : scanStyleSheet(bytes)) {
                checkResource(sheet, resource, base, "UTF-8");
            }
        }
    }

    // Pages that no route reaches.
    void checkReached() {
        for (int p = 0; p < static_cast<int>(m_pages.size()); ++p) {
            if (m_readable[static_cast<std::size_t>(p)] && m_routes->foldersOf(p) == 0) {
                add(m_pages[static_cast<std::size_t>(p)], 1, 1, Finding::Kind::Warning,
                    QStringLiteral("nicio pagina de start nu duce la aceasta pagina prin legaturi"));
            }
        }
    }

    // Program links: an error when the program cannot start in any folder the page can be shown
    // with; counted by route when it fails in only some of them.
    void checkProgramLinks() {
        const int folderCount = static_cast<int>(m_folders.size());
        for (const ProgramLink& program : m_programLinks) {
            CheckedLink& link = m_report.links[program.link];
            const unsigned reached = m_routes->foldersOf(program.page);
            // A page that no route reaches opens from the search's list, with any folder.
            link.possible = reached ? reached : (1u << folderCount) - 1;
            const unsigned failing = link.possible & ~link.startable;
            auto why = [&](int folder) {
                return displayText(program.paths[static_cast<std::size_t>(folder)]) +
                       (program.exists[static_cast<std::size_t>(folder)]
                            ? QStringLiteral(" nu este un fisier executabil")
                            : QStringLiteral(" nu exista"));
            };
            if (failing == link.possible) {
                QStringList reasons;
                for (int folder = 0; folder < folderCount; ++folder) {
                    if (failing & (1u << folder)) {
                        reasons << why(folder);
                    }
                }
                add(link.page, link.line, link.column, Finding::Kind::Error,
                    QStringLiteral("programul \"%1\" nu porneste: %2").arg(link.program, reasons.join("; ")));
                continue;
            }
            for (int folder = 0; folder < folderCount; ++folder) {
                if (!(failing & (1u << folder))) {
                    continue;
                }
                ++m_brokenAfter[static_cast<std::size_t>(folder)];
                if (m_options.routes) {
                    QStringList steps;
                    for (const CourseRoutes::Step& step : m_routes->route(program.page, folder)) {
                        steps << (step.section >= 0 ? QStringLiteral("meniul ") + captionOf(step.section)
                                                    : displayText(m_pages[static_cast<std::size_t>(step.page)]));
                    }
                    add(link.page, link.line, link.column, Finding::Kind::Note,
                        QStringLiteral("%1 pe drumul %2").arg(why(folder), steps.join(QStringLiteral(" > "))));
                }
            }
        }
    }

    // Search links: the course's own search, once per word. A page that links a word in plain
    // text holds it itself, and every page is a file that the search reads: the search finds at
    // least that page, so it needs to run only for words that no linking page holds.
    void checkSearchWords() {
        for (const auto& entry : m_searchWords) {
            // Named, not bound: a lambda may capture a structured binding only from C++20 on.
            const QByteArray& word = entry.first;
            const std::vector<std::size_t>& links = entry.second;
            const bool inLinkingPage = std::any_of(links.begin(), links.end(), [&](std::size_t index) {
                return fileHoldsWord(m_rootSlash + m_report.links[index].page, word);
            });
            if (inLinkingPage) {
                continue;
            }
            HitCounter counter;
            TreeSearch(m_root, word).run(counter);
            if (counter.hits > 0) {
                continue;
            }
            for (const std::size_t index : links) {
                const CheckedLink& link = m_report.links[index];
                add(link.page, link.line, link.column, Finding::Kind::Warning,
                    QStringLiteral("cautarea cuvantului \"%1\" nu gaseste niciun fisier al cursului")
                        .arg(displayText(word)));
            }
        }
    }

    // Pages and documents whose own path the rules take for something else.
    void checkNames(const std::vector<QByteArray>& documents) {
        std::vector<QByteArray> named;
        for (std::size_t p = 0; p < m_pages.size(); ++p) {
            if (m_readable[p]) {
                named.push_back(m_pages[p]);
            }
        }
        named.insert(named.end(), documents.begin(), documents.end());
        for (const QByteArray& file : named) {
            bool cancel = false;
            const RuleOutcome record = ask(
                {urlOfFile(m_rootSlash + file).toString(QUrl::FullyEncoded), QString(), NavigationCause::Program, {}},
                0, cancel);
            const char* mark = record.programRule       ? "EXE"
                               : record.searched        ? "xsearch"
                               : record.editRule        ? "xedit"
                               : record.internetRefused ? "http"
                                                        : nullptr;
            if (!mark) {
                continue;
            }
            const QByteArray name = file.mid(file.lastIndexOf('/') + 1);
            const QString what =
                record.programRule ? QStringLiteral("drept legatura la un program si arata mesajul de program lipsa")
                : record.searched  ? QStringLiteral("drept o cautare si nu il deschide")
                : record.editRule  ? QStringLiteral("drept o legatura Editeaza si ruleaza si nu il deschide")
                                   : QStringLiteral("drept o adresa Internet si il refuza fara conexiune");
            add(file, 1, 1, Finding::Kind::Warning,
                QStringLiteral("%1 contine \"%2\": Velnor il ia %3")
                    .arg(name.contains(mark) ? QStringLiteral("numele") : QStringLiteral("calea"),
                         QString::fromLatin1(mark), what));
        }
    }

    // One closing note per folder for the links that work after some routes and not after others.
    void addRouteNotes() {
        for (int folder = 0; folder < static_cast<int>(m_folders.size()); ++folder) {
            const int broken = m_brokenAfter[static_cast<std::size_t>(folder)];
            if (broken == 0) {
                continue;
            }
            int setter = 0;
            while (!MenuSections[setter].programsFolder ||
                   programsFolderOf(MenuSections[setter]) != m_folders[folder]) {
                ++setter;
            }
            add(QByteArray(), 0, 0, Finding::Kind::Note,
                QStringLiteral("%1 la programe arata mesajul de program lipsa dupa meniul %2, cand programul nu este "
                               "in %3%4")
                    .arg(countOf(broken, "legatura", "legaturi"), captionOf(setter), m_report.programsFolders[folder],
                         m_options.routes ? QString()
                                          : QStringLiteral(" (--routes arata fiecare legatura si drumul ei)")));
        }
    }

    RuleOutcome ask(const Navigation& navigation, int folder, bool& cancel) {
        const RuleOutcome outcome = RuleOutcome::of(navigation, Course{m_courseFolder, m_folders[folder]}, m_queries);
        cancel = outcome.cancel;
        return outcome;
    }

    QByteArray belowCourse(const QString& path) const {
        const QByteArray raw = bytesOfPath(path);
        return raw.startsWith(m_rootSlash) ? raw.mid(m_rootSlash.size()) : raw;
    }

    void add(const QByteArray& file, int line, int column, Finding::Kind kind, const QString& text) {
        m_report.findings.push_back(Finding{file, line, column, kind, text});
    }

    const QByteArray m_root;
    const QByteArray m_rootSlash;
    const CheckOptions m_options;
    CheckReport& m_report;
    QStringList m_folders; // the programs folders as Course::ProgramsFolder holds them
    std::vector<int> m_brokenAfter;
    const QString m_courseFolder; // as the program holds it when started there
    QHash<QByteArray, int> m_pageIndex;
    std::vector<QByteArray> m_pages;
    std::vector<bool> m_readable; // per page: false when it could not be read
    CheckerQueries m_queries;
    const RealFolder m_course{m_root};
    QHash<QByteArray, FileState> m_fileStates; // by path
    std::vector<QByteArray> m_styleSheets;     // below the course folder, in the order they are found
    QSet<QByteArray> m_styleSheetSet;
    std::optional<CourseRoutes> m_routes;
    std::vector<ProgramLink> m_programLinks;
    std::map<QByteArray, std::vector<std::size_t>> m_searchWords;
};

} // namespace

CourseCheck::CourseCheck(QByteArray folder, CheckOptions options) : m_folder(std::move(folder)), m_options(options) {}

CheckReport CourseCheck::run() {
    CheckReport report;
    // The folder as the program would see it when started there.
    char resolved[PATH_MAX];
    if (!realpath(m_folder.isEmpty() ? "." : m_folder.constData(), resolved)) {
        report.readable = false;
        report.folderProblem = errnoText(errno);
        return report;
    }
    CourseFiles files;
    int rootError = 0;
    if (!listCourse(resolved, files, rootError)) {
        report.readable = false;
        report.folderProblem = errnoText(rootError);
        return report;
    }
    CheckRun(resolved, m_options, report).run(files);
    return report;
}

} // namespace velnor
