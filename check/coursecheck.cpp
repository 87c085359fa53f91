#include "check/coursecheck.h"

#include "app/folders.h"
#include "app/sections.h"
#include "browser/courseurl.h"
#include "browser/linkrules.h"
#include "check/courseroutes.h"
#include "check/recordinglinkhost.h"
#include "search/searchsink.h"
#include "search/treesearch.h"

#include <QDir>
#include <QFile>
#include <QHash>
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
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velnor {

int CheckReport::count(Finding::Kind kind) const {
    return static_cast<int>(
        std::count_if(findings.begin(), findings.end(), [kind](const Finding& f) { return f.kind == kind; }));
}

namespace {

QString errnoText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("acces interzis");
    case ENOENT:
        return QStringLiteral("nu exista");
    case ENOTDIR:
        return QStringLiteral("nu este un folder");
    case EISDIR:
        return QStringLiteral("este un folder");
    case ELOOP:
        return QStringLiteral("prea multe legaturi simbolice");
    case ENAMETOOLONG:
        return QStringLiteral("nume prea lung");
    default:
        return QStringLiteral("eroarea de sistem %1").arg(error);
    }
}

Finding finding(QByteArray file, int line, int column, Finding::Kind kind, QString text) {
    Finding f;
    f.file = std::move(file);
    f.line = line;
    f.column = column;
    f.kind = kind;
    f.text = std::move(text);
    return f;
}

bool isPageName(const QByteArray& name) {
    return name.endsWith(".htm") || name.endsWith(".html");
}

// The course's pages and documents, below the folder. Folders whose names begin with "." are
// not entered, nor links to folders, as the search does.
struct CourseFiles {
    std::vector<QByteArray> pages;
    std::vector<QByteArray> documents;
    std::vector<Finding> problems;
};

bool listCourse(const QByteArray& root, CourseFiles& files, int& rootError) {
    std::vector<QByteArray> pending{QByteArray()};
    while (!pending.empty()) {
        const QByteArray folder = pending.back();
        pending.pop_back();
        DIR* dir = opendir(folder.isEmpty() ? root.constData() : (root + '/' + folder).constData());
        if (!dir) {
            if (folder.isEmpty()) {
                rootError = errno;
                return false;
            }
            files.problems.push_back(finding(folder + '/', 0, 0, Finding::Kind::Error,
                                             QStringLiteral("folderul nu poate fi citit (%1)").arg(errnoText(errno))));
            continue;
        }
        while (const dirent* entry = readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name == "." || name == "..") {
                continue;
            }
            const QByteArray relative = folder.isEmpty() ? name : folder + '/' + name;
            struct stat st;
            if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;
            }
            if (S_ISDIR(st.st_mode)) {
                if (!name.startsWith('.')) {
                    pending.push_back(relative);
                }
                continue;
            }
            if (S_ISLNK(st.st_mode) && (fstatat(dirfd(dir), entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))) {
                continue;
            }
            if (isPageName(name)) {
                files.pages.push_back(relative);
            } else if (name.contains(".VLR")) {
                files.documents.push_back(relative);
            }
        }
        closedir(dir);
    }
    std::sort(files.pages.begin(), files.pages.end());
    std::sort(files.documents.begin(), files.documents.end());
    return true;
}

bool readFile(const QByteArray& path, QByteArray& bytes, int& error) {
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        close(fd);
        return false;
    }
    bytes.resize(static_cast<qsizetype>(st.st_size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = errno;
            close(fd);
            return false;
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    bytes.truncate(done);
    close(fd);
    return true;
}

bool isExecutableFile(const QByteArray& path) {
    struct stat st;
    return stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

// The URL of a course file, as the program builds one.
QUrl urlOfFile(const QByteArray& path) {
    return fileUrl(pathFromBytes(path));
}

// The scheme of a link's text, in small letters; empty for a relative link.
QString schemeOf(const QString& value) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char(':')) {
            return i > 0 ? value.left(i).toLower() : QString();
        }
        const bool letter =
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        const bool other = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
                           c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!letter && (i == 0 || !other)) {
            return QString();
        }
    }
    return QString();
}

// A link's text as the browser takes it: surrounding spaces and any tab or line break dropped,
// and for a relative link or a file or Internet address, "\" read as "/" in its path.
QUrl linkUrl(QString value) {
    value = value.trimmed();
    value.remove(QLatin1Char('\t'));
    value.remove(QLatin1Char('\n'));
    value.remove(QLatin1Char('\r'));
    static const QStringList special = {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("ftp"),  QStringLiteral("ws"),   QStringLiteral("wss")};
    const QString scheme = schemeOf(value);
    if (scheme.isEmpty() || special.contains(scheme)) {
        for (qsizetype i = 0; i < value.size() && value[i] != QLatin1Char('?') && value[i] != QLatin1Char('#'); ++i) {
            if (value[i] == QLatin1Char('\\')) {
                value[i] = QLatin1Char('/');
            }
        }
    }
    return QUrl(value);
}

QString shortened(const QString& text) {
    return text.size() > 100 ? text.left(97) + QStringLiteral("...") : text;
}

QString captionOf(int section) {
    QString caption = QString::fromLatin1(MenuSections[section].caption);
    caption.remove(QLatin1Char('"'));
    return caption;
}

// Restores the programs folder, which the checker sets while it asks the link rules.
class ProgramsFolderGuard {
public:
    ProgramsFolderGuard() : m_programs(ProgramsFolder) {}
    ~ProgramsFolderGuard() { ProgramsFolder = m_programs; }
    Q_DISABLE_COPY_MOVE(ProgramsFolderGuard)

private:
    QString m_programs;
};

class HitCounter final : public SearchSink {
public:
    void fileFound(const QByteArray&) override {}
    void finished(int hitCount) override { hits = hitCount; }
    int hits = 0;
};

struct ProgramLink {
    std::size_t link;              // into the report's links
    int page;                      // into the pages
    std::vector<QByteArray> paths; // per programs folder, below the course folder
    std::vector<bool> exists;      // per programs folder
};

} // namespace

CourseCheck::CourseCheck(QByteArray folder, CheckOptions options) : m_folder(std::move(folder)), m_options(options) {}

CheckReport CourseCheck::run() {
    CheckReport report;
    const ProgramsFolderGuard restoreProgramsFolder;

    // The folder as the program would see it when started there.
    char resolved[PATH_MAX];
    if (!realpath(m_folder.isEmpty() ? "." : m_folder.constData(), resolved)) {
        report.readable = false;
        report.folderProblem = errnoText(errno);
        return report;
    }
    const QByteArray root(resolved);
    CourseFiles files;
    int rootError = 0;
    if (!listCourse(root, files, rootError)) {
        report.readable = false;
        report.folderProblem = errnoText(rootError);
        return report;
    }
    report.findings = std::move(files.problems);
    const QByteArray rootSlash = root.endsWith('/') ? root : root + '/';

    // The programs folders the menu can set, the one at start first.
    QStringList folders{ProgramsFolder};
    for (const MenuSection& section : MenuSections) {
        if (section.programsFolder &&
            !folders.contains(QDir::toNativeSeparators(QString::fromLatin1(section.programsFolder)))) {
            folders << QDir::toNativeSeparators(QString::fromLatin1(section.programsFolder));
        }
    }
    for (const QString& folder : folders) {
        report.programsFolders << QDir::fromNativeSeparators(folder).remove(QLatin1Char('/'));
    }
    const auto folderCount = static_cast<int>(folders.size());
    const unsigned allFolders = (1u << folderCount) - 1;

    // The course folder as the program holds it when started there.
    const QString courseFolder = baseFolderFrom(pathFromBytes(root));
    RecordingLinkHost host;
    LinkRules rules(host, courseFolder);
    auto ask = [&](const Navigation& navigation, int folder, bool& cancel) {
        ProgramsFolder = folders[folder];
        host.clear();
        cancel = false;
        rules.beforeNavigate(navigation, cancel);
        return host.record();
    };
    auto belowCourse = [&](const QString& path) {
        const QByteArray raw = bytesOfPath(path);
        return raw.startsWith(rootSlash) ? raw.mid(rootSlash.size()) : raw;
    };

    // Every page read and scanned, on all cores: the HTML parser is most of the work.
    const std::size_t listed = files.pages.size();
    std::vector<PageScan> listedScans(listed);
    std::vector<int> readErrors(listed, 0);
    std::atomic<std::size_t> nextPage{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto scanPages = [&] {
        try {
            for (std::size_t i; (i = nextPage++) < listed;) {
                QByteArray bytes;
                int error = 0;
                if (readFile(rootSlash + files.pages[i], bytes, error)) {
                    listedScans[i] = scanPage(bytes);
                } else {
                    readErrors[i] = error ? error : EIO;
                }
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureMutex);
            failure = std::current_exception();
            nextPage = listed;
        }
    };
    std::vector<std::thread> readers(std::clamp(std::thread::hardware_concurrency(), 1u, 16u) - 1);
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

    QHash<QByteArray, int> pageIndex;
    std::vector<PageScan> scans;
    std::vector<QByteArray> pages;
    for (std::size_t i = 0; i < listed; ++i) {
        if (readErrors[i] != 0) {
            report.findings.push_back(
                finding(files.pages[i], 0, 0, Finding::Kind::Error,
                        QStringLiteral("pagina nu poate fi citita (%1)").arg(errnoText(readErrors[i]))));
            continue;
        }
        pageIndex.insert(files.pages[i], static_cast<int>(pages.size()));
        pages.push_back(files.pages[i]);
        scans.push_back(std::move(listedScans[i]));
    }
    report.pages = static_cast<int>(pages.size());

    CourseRoutes routes(report.pages, folders, 0);
    std::vector<int> startPages;
    for (int section = 0; section < static_cast<int>(std::size(MenuSections)); ++section) {
        const QByteArray start = QByteArray(MenuSections[section].pagesFolder).mid(1) + MenuSections[section].startPage;
        startPages.push_back(pageIndex.value(start, -1));
        struct stat st;
        if (startPages.back() < 0 && stat((rootSlash + start).constData(), &st) != 0) {
            report.findings.push_back(
                finding(start, 0, 0, Finding::Kind::Error,
                        QStringLiteral("pagina de start a sectiunii \"%1\" nu exista").arg(captionOf(section))));
        }
    }
    routes.setStartPages(startPages);

    // Every link of every page, through the link rules.
    std::vector<ProgramLink> programLinks;
    std::map<QByteArray, std::vector<std::size_t>> searchWords;
    for (int p = 0; p < report.pages; ++p) {
        const QByteArray& page = pages[static_cast<std::size_t>(p)];
        const PageScan& scan = scans[static_cast<std::size_t>(p)];
        const QUrl pageUrl = urlOfFile(rootSlash + page);
        const QString current = pageUrl.toString(QUrl::FullyEncoded);
        const QUrl base = scan.baseHref.isEmpty() ? pageUrl : pageUrl.resolved(linkUrl(scan.baseHref));
        auto add = [&](const PageLink& link, Finding::Kind kind, const QString& text) {
            report.findings.push_back(finding(page, link.line, link.column, kind, text));
        };

        for (const PageLink& link : scan.links) {
            QUrl target;
            if (link.kind == PageLink::Kind::Form && link.value.trimmed().isEmpty()) {
                target = pageUrl; // a form without an action is sent to its own page
            } else {
                target = base.resolved(linkUrl(link.value));
            }
            if (link.kind == PageLink::Kind::Form && link.formGet) {
                target.setQuery(link.formQuery);
            }
            CheckedLink checked;
            checked.page = page;
            checked.line = link.line;
            checked.column = link.column;
            checked.kind = link.kind;
            checked.url = target.toString(QUrl::FullyEncoded);
            const std::size_t linkIndex = report.links.size();

            bool cancel = false;
            // What a student can follow is the student's; a frame's source is the page's own.
            const Navigation navigation{checked.url, current,
                                        link.kind == PageLink::Kind::Frame ? NavigationCause::Page
                                                                           : NavigationCause::Student};
            const RecordingLinkHost::Record record = ask(navigation, 0, cancel);
            const QString shown = shortened(link.value);

            if (record.programRule) {
                checked.outcome = CheckedLink::Outcome::Program;
                checked.program = record.programPath.mid(courseFolder.size() + folders[0].size());
                ProgramLink program{linkIndex, p, {}, {}};
                for (int folder = 0; folder < folderCount; ++folder) {
                    bool ignored = false;
                    const RecordingLinkHost::Record each = folder == 0 ? record : ask(navigation, folder, ignored);
                    program.paths.push_back(belowCourse(each.programPath));
                    program.exists.push_back(each.programStarted);
                    if (each.programStarted && isExecutableFile(bytesOfPath(each.programPath))) {
                        checked.startable |= 1u << folder;
                    }
                }
                programLinks.push_back(std::move(program));
            }
            if (record.searched) {
                if (checked.outcome != CheckedLink::Outcome::Program) {
                    checked.outcome = CheckedLink::Outcome::Search;
                }
                // A form's word is the one the student types.
                if (link.kind != PageLink::Kind::Form) {
                    if (!CourseUrl(checked.url, courseFolder).subject().contains(QLatin1Char('='))) {
                        add(link, Finding::Kind::Warning,
                            QStringLiteral("legatura de cautare \"%1\" nu are \"=\" inaintea cuvantului: Velnor "
                                           "cauta toata adresa")
                                .arg(shown));
                    } else if (record.searchWord.isEmpty()) {
                        add(link, Finding::Kind::Warning,
                            QStringLiteral("legatura de cautare \"%1\" nu are niciun cuvant dupa primul \"=\"")
                                .arg(shown));
                    } else {
                        searchWords[record.searchWord].push_back(linkIndex);
                    }
                }
            }
            if (record.internetRefused) {
                checked.outcome = CheckedLink::Outcome::Internet;
                if (m_options.internet) {
                    add(link, Finding::Kind::Note, QStringLiteral("legatura Internet: %1").arg(checked.url));
                }
            }
            if (cancel && !record.programRule && !record.searched && !record.internetRefused) {
                checked.outcome = CheckedLink::Outcome::Stopped;
                QString why;
                if (CourseUrl(checked.url, courseFolder).place() == CourseUrl::Place::OutsideCourse) {
                    checked.outcome = CheckedLink::Outcome::Outside;
                    why = QStringLiteral("duce in afara folderului cursului");
                } else {
                    // Would the student's own click have started something? Then only the page
                    // asked for it, which is not enough.
                    bool ignored = false;
                    const RecordingLinkHost::Record asStudent =
                        ask({checked.url, current, NavigationCause::Student}, 0, ignored);
                    why = asStudent.programRule || asStudent.searched
                              ? QStringLiteral("sursa unui cadru nu poate porni un program sau o cautare")
                              : QStringLiteral("nu este o pagina (.htm), un document (.VLR) sau o adresa Internet "
                                               "(http)");
                }
                add(link, Finding::Kind::Warning,
                    QStringLiteral("Velnor opreste legatura \"%1\" fara niciun mesaj: %2").arg(shown, why));
            }
            if (!cancel) {
                const bool main = checked.outcome == CheckedLink::Outcome::Stopped; // no rule did anything
                CheckedLink::Outcome opens;
                const QByteArray path = QByteArray::fromPercentEncoding(target.path(QUrl::FullyEncoded).toLatin1());
                if (!target.isLocalFile() || !target.host().isEmpty() || !path.startsWith(rootSlash)) {
                    opens = CheckedLink::Outcome::Outside;
                    add(link, Finding::Kind::Warning,
                        QStringLiteral("legatura \"%1\" nu duce la un fisier al cursului").arg(shown));
                } else {
                    checked.target = path.mid(rootSlash.size());
                    struct stat st;
                    if (pageIndex.contains(checked.target)) {
                        opens = CheckedLink::Outcome::Page;
                        routes.addLink(p, pageIndex.value(checked.target));
                    } else if (stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
                        opens = CheckedLink::Outcome::File;
                    } else {
                        opens = CheckedLink::Outcome::Missing;
                        add(link, Finding::Kind::Error,
                            QStringLiteral("legatura duce la un fisier care nu exista: %1")
                                .arg(displayText(checked.target)));
                    }
                }
                if (main) {
                    checked.outcome = opens;
                }
            }
            report.links.push_back(std::move(checked));
        }

        // A page whose text is not ASCII must say how it is written.
        if (scan.nonAsciiLine > 0 && !scan.declaresCharset) {
            report.findings.push_back(finding(page, scan.nonAsciiLine, scan.nonAsciiColumn, Finding::Kind::Warning,
                                              QStringLiteral("pagina are caractere in afara ASCII, dar nu isi "
                                                             "declara codificarea (<meta charset=\"utf-8\">)")));
        }
    }

    routes.run();

    // Pages that no route reaches.
    for (int p = 0; p < report.pages; ++p) {
        if (routes.foldersOf(p) == 0) {
            report.findings.push_back(finding(pages[static_cast<std::size_t>(p)], 1, 1, Finding::Kind::Warning,
                                              QStringLiteral("nicio pagina de start nu duce la aceasta pagina prin "
                                                             "legaturi")));
        }
    }

    // Program links: an error when the program cannot start in any folder the page can be
    // shown with; counted by route when it fails in only some of them.
    std::vector<int> brokenAfter(static_cast<std::size_t>(folderCount), 0);
    for (const ProgramLink& program : programLinks) {
        CheckedLink& link = report.links[program.link];
        const unsigned reached = routes.foldersOf(program.page);
        // A page that no route reaches opens from the search's list, with any folder.
        link.possible = reached ? reached : allFolders;
        const unsigned failing = link.possible & ~link.startable;
        auto why = [&](int folder) {
            const QByteArray& path = program.paths[static_cast<std::size_t>(folder)];
            return displayText(path) + (program.exists[static_cast<std::size_t>(folder)]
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
            report.findings.push_back(
                finding(link.page, link.line, link.column, Finding::Kind::Error,
                        QStringLiteral("programul \"%1\" nu porneste: %2").arg(link.program, reasons.join("; "))));
            continue;
        }
        for (int folder = 0; folder < folderCount; ++folder) {
            if (!(failing & (1u << folder))) {
                continue;
            }
            ++brokenAfter[static_cast<std::size_t>(folder)];
            if (m_options.routes) {
                QStringList steps;
                for (const CourseRoutes::Step& step : routes.route(program.page, folder)) {
                    steps << (step.section >= 0 ? QStringLiteral("meniul ") + captionOf(step.section)
                                                : displayText(pages[static_cast<std::size_t>(step.page)]));
                }
                report.findings.push_back(
                    finding(link.page, link.line, link.column, Finding::Kind::Note,
                            QStringLiteral("%1 pe drumul %2").arg(why(folder), steps.join(QStringLiteral(" > ")))));
            }
        }
    }

    // Search links: the course's own search, once per word. A page that links a word in plain
    // text holds it itself, and every page is a file that the search reads: the search finds
    // at least that page, so it needs to run only for words that no linking page holds.
    for (const auto& [word, links] : searchWords) {
        const bool inLinkingPage = std::any_of(links.begin(), links.end(), [&](std::size_t index) {
            return fileHoldsWord(rootSlash + report.links[index].page, word);
        });
        if (inLinkingPage) {
            continue;
        }
        HitCounter counter;
        TreeSearch(root, word).run(counter);
        if (counter.hits == 0) {
            for (const std::size_t index : links) {
                const CheckedLink& link = report.links[index];
                report.findings.push_back(
                    finding(link.page, link.line, link.column, Finding::Kind::Warning,
                            QStringLiteral("cautarea cuvantului \"%1\" nu gaseste niciun fisier al cursului")
                                .arg(displayText(word))));
            }
        }
    }

    // Pages and documents whose own path the rules take for something else.
    std::vector<QByteArray> named = pages;
    named.insert(named.end(), files.documents.begin(), files.documents.end());
    for (const QByteArray& file : named) {
        bool cancel = false;
        const RecordingLinkHost::Record record = ask(
            {urlOfFile(rootSlash + file).toString(QUrl::FullyEncoded), QString(), NavigationCause::Program}, 0, cancel);
        const char* mark = record.programRule       ? "EXE"
                           : record.searched        ? "xsearch"
                           : record.internetRefused ? "http"
                                                    : nullptr;
        if (!mark) {
            continue;
        }
        const QByteArray name = file.mid(file.lastIndexOf('/') + 1);
        const QString what = record.programRule ? QStringLiteral("drept legatura la un program si arata mesajul de "
                                                                 "program lipsa")
                             : record.searched  ? QStringLiteral("drept o cautare si nu il deschide")
                                                : QStringLiteral("drept o adresa Internet si il refuza fara "
                                                                  "conexiune");
        report.findings.push_back(
            finding(file, 1, 1, Finding::Kind::Warning,
                    QStringLiteral("%1 contine \"%2\": Velnor il ia %3")
                        .arg(name.contains(mark) ? QStringLiteral("numele") : QStringLiteral("calea"),
                             QString::fromLatin1(mark), what)));
    }

    std::stable_sort(report.findings.begin(), report.findings.end(), [](const Finding& a, const Finding& b) {
        return std::make_tuple(a.file, a.line, a.column) < std::make_tuple(b.file, b.line, b.column);
    });

    // One closing note per folder for the links that work after some routes and not after others.
    for (int folder = 0; folder < folderCount; ++folder) {
        const int broken = brokenAfter[static_cast<std::size_t>(folder)];
        if (broken == 0) {
            continue;
        }
        int setter = -1;
        for (int section = 0; section < static_cast<int>(std::size(MenuSections)) && setter < 0; ++section) {
            if (MenuSections[section].programsFolder && QDir::toNativeSeparators(QString::fromLatin1(
                                                            MenuSections[section].programsFolder)) == folders[folder]) {
                setter = section;
            }
        }
        report.findings.push_back(finding(
            QByteArray(), 0, 0, Finding::Kind::Note,
            QStringLiteral("%1 la programe arata mesajul de program lipsa dupa meniul %2, cand programul nu este in "
                           "%3%4")
                .arg(countOf(broken, "legatura", "legaturi"), captionOf(setter), report.programsFolders[folder],
                     m_options.routes ? QString()
                                      : QStringLiteral(" (--routes arata fiecare legatura si drumul ei)"))));
    }
    return report;
}

} // namespace velnor
