// Checks of the bundled course as the build lays it out: the course checker finds nothing
// wrong with it, every example program is built, linked, shown and runs, and the text stays
// plain ASCII.

#include "check/coursecheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace velnor;

namespace {

const QString courseDir = QStringLiteral(VELNOR_COURSE_DIR);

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

QString htmlEscaped(QString text) {
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return text;
}

// The checker's report on the bundled course, made once.
const CheckReport& checked() {
    static const CheckReport report = CourseCheck(QFile::encodeName(courseDir), {}).run();
    return report;
}

TEST(Course, checker_findsNoErrorAndNoWarning) {
    const CheckReport& report = checked();
    ASSERT_TRUE(report.readable);
    EXPECT_GE(report.pages, 21);
    EXPECT_GT(report.links.size(), 300u);
    for (const Finding& finding : report.findings) {
        EXPECT_EQ(finding.kind, Finding::Kind::Note) << finding.format({}, "velnor-check").toStdString();
    }
}

// The course shows every kind of link that the program handles.
TEST(Course, everyLinkRule_hasARealCase) {
    std::map<CheckedLink::Outcome, int> count;
    bool escapedSpace = false;
    bool plusInWord = false;
    bool searchForm = false;
    bool programInEachSection[2] = {false, false};
    for (const CheckedLink& link : checked().links) {
        ++count[link.outcome];
        if (link.outcome == CheckedLink::Outcome::Search && link.kind == PageLink::Kind::Link) {
            const QString word = link.url.mid(link.url.indexOf(QLatin1Char('=')) + 1);
            escapedSpace = escapedSpace || word.contains(QLatin1String("%20"));
            plusInWord = plusInWord || word.contains(QLatin1Char('+'));
        }
        searchForm = searchForm || (link.outcome == CheckedLink::Outcome::Search && link.kind == PageLink::Kind::Form);
        if (link.outcome == CheckedLink::Outcome::Program) {
            programInEachSection[link.page.startsWith("qz417/") ? 1 : 0] = true;
        }
    }
    EXPECT_GT(count[CheckedLink::Outcome::Page], 0);
    EXPECT_GT(count[CheckedLink::Outcome::File], 0); // the .VLR document
    EXPECT_GT(count[CheckedLink::Outcome::Program], 0);
    EXPECT_GT(count[CheckedLink::Outcome::Search], 0);
    EXPECT_GT(count[CheckedLink::Outcome::Internet], 0);
    EXPECT_TRUE(escapedSpace) << "no search link whose word holds an escaped space";
    EXPECT_TRUE(plusInWord) << "no search link whose word holds \"+\"";
    EXPECT_TRUE(searchForm) << "no search form";
    EXPECT_TRUE(programInEachSection[0]) << "no program link in the info pages";
    EXPECT_TRUE(programInEachSection[1]) << "no program link in the archive pages";
}

TEST(Course, everyPage_hasATitle) {
    static const QRegularExpression titleRe(QStringLiteral("<title>\\s*\\S[^<]*</title>"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& page : pages()) {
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
    for (const QString& page : pages()) {
        pageTexts << QString::fromLatin1(readAll(page));
    }
    for (const QString& source : sources) {
        const QFileInfo info(source);
        const QString folder = info.dir().dirName();
        const QString program = info.completeBaseName() + QStringLiteral(".EXE");
        const QFileInfo built(info.dir().filePath(program));
        EXPECT_TRUE(built.isFile() && built.isExecutable()) << relative(source).toStdString() << " was not built";

        // A link on a page shown with the program's folder, which starts it from there.
        const auto bit = 1u << checked().programsFolders.indexOf(folder);
        bool linked = false;
        for (const CheckedLink& link : checked().links) {
            linked = linked || (link.outcome == CheckedLink::Outcome::Program && link.program == program &&
                                (link.possible & link.startable & bit));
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
