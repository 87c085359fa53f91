// Checks of the bundled course as the build lays it out: every link of every page leads
// where the program's link rules can take it, every example program is built, shown and
// runs, and the text stays plain ASCII.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

const QString courseDir = QStringLiteral(VELNOR_COURSE_DIR);

struct Link {
    QString page; // relative to the course folder
    QString tag;
    QString attribute;
    QString value;
};

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

QString relative(const QString& path) {
    return QDir(courseDir).relativeFilePath(path);
}

QStringList filesUnder(const QStringList& nameFilters) {
    QStringList files;
    QDirIterator it(courseDir, nameFilters, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << it.next();
    }
    files.sort();
    return files;
}

QStringList pages() {
    return filesUnder({QStringLiteral("*.htm")});
}

QStringList exampleSources() {
    QStringList sources;
    for (const QString& folder : {QStringLiteral("progs"), QStringLiteral("qz417")}) {
        const QDir dir(courseDir + QLatin1Char('/') + folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.c"), QStringLiteral("*.cpp")}, QDir::Files)) {
            sources << dir.filePath(name);
        }
    }
    return sources;
}

// The folder in which the program looks for the programs that a page links: the section's.
QString programsFolderOf(const QString& page) {
    return page.startsWith(QLatin1String("qz417/")) ? QStringLiteral("qz417") : QStringLiteral("progs");
}

std::vector<Link> linksOf(const QString& pagePath) {
    static const QRegularExpression tagRe(QStringLiteral("<(a|link|form|img|script|area|iframe|frame)\\b([^>]*)>"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attrRe(
        QStringLiteral("\\b(href|src|action)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QString html = QString::fromLatin1(readAll(pagePath));
    std::vector<Link> links;
    auto tags = tagRe.globalMatch(html);
    while (tags.hasNext()) {
        const auto tag = tags.next();
        auto attrs = attrRe.globalMatch(tag.captured(2));
        while (attrs.hasNext()) {
            const auto attr = attrs.next();
            QString value = attr.captured(2) + attr.captured(3) + attr.captured(4);
            value.replace(QLatin1String("&amp;"), QLatin1String("&"));
            links.push_back({relative(pagePath), tag.captured(1).toLower(), attr.captured(1).toLower(), value});
        }
    }
    return links;
}

// A relative link, without its query and fragment, resolved against its page.
QString resolve(const Link& link) {
    QString path = link.value;
    const qsizetype cut = path.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0) {
        path.truncate(cut);
    }
    return QDir::cleanPath(QFileInfo(courseDir + QLatin1Char('/') + link.page).dir().filePath(path));
}

bool insideCourse(const QString& path) {
    return path.startsWith(QDir::cleanPath(courseDir) + QLatin1Char('/'));
}

enum class Kind { Page, Document, Program, Search, Internet, Mail, Anchor, Resource, Bad };

// What the program's link rules make of a followed link, and whether its target is there.
Kind classify(const Link& link, QString* problem) {
    const QString& v = link.value;
    if (link.tag == QLatin1String("form")) {
        if (!v.contains(QLatin1String("xsearch")) || v.contains(QLatin1Char('='))) {
            *problem = QStringLiteral("a form must submit to a search link with no \"=\" of its own");
            return Kind::Bad;
        }
        return Kind::Search;
    }
    if (link.tag != QLatin1String("a") && link.tag != QLatin1String("area")) {
        if (!insideCourse(resolve(link)) || !QFileInfo(resolve(link)).isFile()) {
            *problem = QStringLiteral("no such file");
            return Kind::Bad;
        }
        return Kind::Resource;
    }
    if (v.startsWith(QLatin1String("mailto:"))) {
        return Kind::Mail;
    }
    if (v.contains(QLatin1String("EXE"))) {
        static const QRegularExpression programRe(QStringLiteral("^[A-Za-z0-9_]+\\.EXE$"));
        if (!programRe.match(v).hasMatch()) {
            *problem = QStringLiteral("a link holding \"EXE\" must be a bare program name NAME.EXE");
            return Kind::Bad;
        }
        const QFileInfo program(courseDir + QLatin1Char('/') + programsFolderOf(link.page) + QLatin1Char('/') + v);
        if (!program.isFile() || !program.isExecutable()) {
            *problem = QStringLiteral("no such example program in ") + programsFolderOf(link.page);
            return Kind::Bad;
        }
        return Kind::Program;
    }
    if (v.contains(QLatin1String("xsearch"))) {
        const qsizetype eq = v.indexOf(QLatin1Char('='));
        if (eq < 0 || eq + 1 == v.size() || eq < v.indexOf(QLatin1String("xsearch"))) {
            *problem = QStringLiteral("a search link needs its word after the first \"=\"");
            return Kind::Bad;
        }
        return Kind::Search;
    }
    if (v.contains(QLatin1String("http"))) {
        if (!v.startsWith(QLatin1String("https://")) && !v.startsWith(QLatin1String("http://"))) {
            *problem = QStringLiteral("an Internet link must be an absolute http(s) address");
            return Kind::Bad;
        }
        return Kind::Internet;
    }
    if (v.startsWith(QLatin1Char('#'))) {
        return Kind::Anchor;
    }
    const bool page = v.contains(QLatin1String(".htm"));
    if (!page && !v.contains(QLatin1String(".VLR"))) {
        *problem = QStringLiteral("the program stops links to anything but pages, .VLR documents and the Internet");
        return Kind::Bad;
    }
    const QString target = resolve(link);
    if (!insideCourse(target) || !QFileInfo(target).isFile()) {
        *problem = QStringLiteral("no such file");
        return Kind::Bad;
    }
    return page ? Kind::Page : Kind::Document;
}

QString htmlEscaped(QString text) {
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return text;
}

// The start pages of the section menu, as the program builds their addresses.
const QStringList startPages = {
    QStringLiteral("info/txHome.htm"),  QStringLiteral("info/txContents.htm"), QStringLiteral("info/ReferC/ReferC.htm"),
    QStringLiteral("info/txBooks.htm"), QStringLiteral("info/txSearch.htm"),   QStringLiteral("qz417/txArchQZ417.htm"),
};

TEST(Course, sectionStartPages_exist) {
    for (const QString& page : startPages) {
        EXPECT_TRUE(QFileInfo(courseDir + QLatin1Char('/') + page).isFile()) << page.toStdString();
    }
}

TEST(Course, everyLink_leadsWhereTheLinkRulesTakeIt) {
    const QStringList all = pages();
    ASSERT_GE(all.size(), 21);
    int checked = 0;
    for (const QString& page : all) {
        for (const Link& link : linksOf(page)) {
            QString problem;
            EXPECT_TRUE(classify(link, &problem) != Kind::Bad)
                << link.page.toStdString() << ": <" << link.tag.toStdString() << " " << link.attribute.toStdString()
                << "=\"" << link.value.toStdString() << "\">: " << problem.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 300);
}

TEST(Course, everyLinkRule_hasARealCase) {
    std::map<Kind, int> count;
    bool escapedSpace = false;
    bool plusInWord = false;
    bool programInEachSection[2] = {false, false};
    for (const QString& page : pages()) {
        for (const Link& link : linksOf(page)) {
            QString problem;
            const Kind kind = classify(link, &problem);
            ++count[kind];
            if (kind == Kind::Search && link.tag == QLatin1String("a")) {
                const QString word = link.value.mid(link.value.indexOf(QLatin1Char('=')) + 1);
                escapedSpace = escapedSpace || word.contains(QLatin1String("%20"));
                plusInWord = plusInWord || word.contains(QLatin1Char('+'));
            }
            if (kind == Kind::Program) {
                programInEachSection[programsFolderOf(link.page) == QLatin1String("qz417") ? 1 : 0] = true;
            }
        }
    }
    EXPECT_GT(count[Kind::Page], 0);
    EXPECT_GT(count[Kind::Document], 0);
    EXPECT_GT(count[Kind::Program], 0);
    EXPECT_GT(count[Kind::Search], 0);
    EXPECT_GT(count[Kind::Internet], 0);
    EXPECT_GT(count[Kind::Mail], 0);
    EXPECT_TRUE(escapedSpace) << "no search link whose word holds an escaped space";
    EXPECT_TRUE(plusInWord) << "no search link whose word holds \"+\"";
    EXPECT_TRUE(programInEachSection[0]) << "no program link in the info pages";
    EXPECT_TRUE(programInEachSection[1]) << "no program link in the archive pages";

    const QString search = QString::fromLatin1(readAll(courseDir + QStringLiteral("/info/txSearch.htm")));
    EXPECT_TRUE(search.contains(QRegularExpression(QStringLiteral("<form[^>]*action=\"xsearch[^\"=]*\""))));
    EXPECT_TRUE(search.contains(QRegularExpression(QStringLiteral("<form[^>]*method=\"get\""))));
}

TEST(Course, everyPage_hasATitleAndIsReachableFromTheMenu) {
    QSet<QString> reached;
    QStringList pending = startPages;
    while (!pending.isEmpty()) {
        const QString page = pending.takeLast();
        if (reached.contains(page)) {
            continue;
        }
        reached.insert(page);
        for (const Link& link : linksOf(courseDir + QLatin1Char('/') + page)) {
            QString problem;
            if (classify(link, &problem) == Kind::Page) {
                pending << relative(resolve(link));
            }
        }
    }
    static const QRegularExpression titleRe(QStringLiteral("<title>\\s*\\S[^<]*</title>"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& page : pages()) {
        EXPECT_TRUE(reached.contains(relative(page))) << relative(page).toStdString() << " is linked from nowhere";
        EXPECT_TRUE(QString::fromLatin1(readAll(page)).contains(titleRe)) << relative(page).toStdString();
    }
}

TEST(Course, text_isPlainAsciiWithoutDiacritics) {
    const QStringList files = filesUnder({QStringLiteral("*.htm"), QStringLiteral("*.c"), QStringLiteral("*.cpp"),
                                          QStringLiteral("*.h"), QStringLiteral("*.css"), QStringLiteral("*.VLR")});
    ASSERT_GE(files.size(), 50);
    for (const QString& path : files) {
        const QByteArray bytes = readAll(path);
        EXPECT_FALSE(bytes.isEmpty()) << relative(path).toStdString();
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c == 0 || c > 0x7e || (c < 0x20 && c != '\n' && c != '\t')) {
                ADD_FAILURE() << relative(path).toStdString() << ": byte " << int(c) << " at offset " << i;
                break;
            }
        }
    }
}

TEST(Course, everyExample_isBuiltLinkedAndShownInItsPage) {
    const QStringList sources = exampleSources();
    ASSERT_GE(sources.size(), 11);
    QStringList pageTexts;
    std::vector<Link> programLinks;
    for (const QString& page : pages()) {
        pageTexts << QString::fromLatin1(readAll(page));
        for (const Link& link : linksOf(page)) {
            QString problem;
            if (classify(link, &problem) == Kind::Program) {
                programLinks.push_back(link);
            }
        }
    }
    for (const QString& source : sources) {
        const QFileInfo info(source);
        const QString folder = info.dir().dirName();
        const QString program = info.completeBaseName() + QStringLiteral(".EXE");
        const QFileInfo built(info.dir().filePath(program));
        EXPECT_TRUE(built.isFile() && built.isExecutable()) << relative(source).toStdString() << " was not built";

        bool linked = false;
        for (const Link& link : programLinks) {
            linked = linked || (link.value == program && programsFolderOf(link.page) == folder);
        }
        EXPECT_TRUE(linked) << "no page of its section links " << program.toStdString();

        const QString shown = htmlEscaped(QString::fromLatin1(readAll(source)).trimmed());
        bool shownInline = false;
        for (const QString& text : pageTexts) {
            shownInline = shownInline || text.contains(shown);
        }
        EXPECT_TRUE(shownInline) << "no page shows the current text of " << relative(source).toStdString();
    }
}

TEST(Course, everyExample_runsWithoutInputAndPrints) {
    for (const QString& source : exampleSources()) {
        const QFileInfo info(source);
        QProcess process;
        // The program starts examples in their own folder; some read their own source.
        process.setWorkingDirectory(info.absolutePath());
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(info.dir().filePath(info.completeBaseName() + QStringLiteral(".EXE")), {});
        ASSERT_TRUE(process.waitForStarted(5000)) << relative(source).toStdString();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << relative(source).toStdString() << " did not finish";
            continue;
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << relative(source).toStdString();
        EXPECT_EQ(process.exitCode(), 0) << relative(source).toStdString();
        EXPECT_GT(process.readAllStandardOutput().size(), 100) << relative(source).toStdString();
    }
}

} // namespace
