// The link rules on any navigation: target URL, current URL, course folder and the URL of the
// document the student acted in (the input's first to fourth line; the folder "/srv/curs" when
// there is no third line, the current URL when there is no fourth), each cause, online and
// offline, with a file system that holds a few programs and files beside them and symbolic links
// out of the course (any name "out" on a path); each decision is checked for what must hold of any.

#include "core/folders.h"
#include "fuzz/fuzzcheck.h"
#include "links/courseurl.h"
#include "links/linkrules.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <cstddef>
#include <cstdint>

using namespace velnor;
using velnor::fuzz::check;

namespace {

const QString Programs = QStringLiteral("/progs/");

// Programs in the programs folder, and files that must never start: outside it, in a
// subfolder of it, or named by climbing out of it.
QSet<QString> filesOf(const QString& course) {
    const QString programs = course + Programs;
    return {
        programs + QStringLiteral("ex1.EXE"),
        programs + QStringLiteral("a b%20.EXE"),
        programs + QString::fromUtf8("\xc8\x9b"
                                     "ara.EXE"),
        programs + pathFromBytes("ex\xff.EXE"),
        programs + QStringLiteral("sub/ex2.EXE"),
        course + QStringLiteral("/ex3.EXE"),
        QStringLiteral("/srv/ex4.EXE"),
        QStringLiteral("/ex5.EXE"),
        course + QStringLiteral("/progs/ex1.c"),
        course + QStringLiteral("/progs/ex2.cpp"),
        course + QStringLiteral("/info/notite.txt"),
        course + QStringLiteral("/info/pw.htm"),
    };
}

int hexValue(char c) {
    const QByteArray digits = QByteArrayLiteral("0123456789abcdef");
    return digits.indexOf(static_cast<char>(c >= 'A' && c <= 'F' ? c + ('a' - 'A') : c));
}

// The parameter of a search link as its bytes should come out: the part after the first
// "=" (all of it without one), each "%" and two hex digits one byte, everything else as is.
QByteArray decodedParameter(const QString& url) {
    const QByteArray text = url.mid(url.indexOf(QLatin1Char('=')) + 1).toUtf8();
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out.append(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            i += 2;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

class FixedQueries final : public LinkQueries {
public:
    FixedQueries(const QSet<QString>& files, bool online) : m_files(files), m_online(online) {}
    bool fileExists(const QString& path) override { return m_files.contains(path); }
    bool isInternetConnected() override { return m_online; }
    // A name "out" anywhere on the path stands for a symbolic link out of the course.
    bool isInsideByRealPath(const QString& path, const QString&) override {
        realPathsAsked.append(path);
        const bool inside = !path.split(QLatin1Char('/')).contains(QStringLiteral("out"));
        if (!inside) {
            ledOut.append(path);
        }
        return inside;
    }

    QStringList realPathsAsked;
    QStringList ledOut;

private:
    const QSet<QString>& m_files;
    bool m_online;
};

// What must hold of any decision.
void checkDecision(const LinkDecision& decision, const Navigation& navigation, const QString& programFolder,
                   const QSet<QString>& files, const QString& subject) {
    const QString course = programFolder.left(programFolder.size() - Programs.size());
    // Only the program, or the student in a course page, may reach the course's programs and search.
    const bool inCourse = navigation.cause == NavigationCause::Program ||
                          (navigation.cause == NavigationCause::Student &&
                           CourseUrl(navigation.initiator, course).place() == CourseUrl::Place::InsideCourse);
    for (const LinkEffect& effect : decision.effects) {
        switch (effect.kind) {
        case LinkEffect::Kind::StartProgram: {
            check(inCourse, "a page by itself, or a stranger, starts no program");
            check(effect.folder == programFolder, "a program starts in the programs folder");
            check(effect.path.startsWith(programFolder), "a program starts from the programs folder");
            const QString name = effect.path.mid(programFolder.size());
            check(!name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
                      !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar()),
                  "a program is named by a plain file name");
            check(files.contains(effect.path), "a program that starts exists");
            break;
        }
        case LinkEffect::Kind::MissingProgramBox:
            check(inCourse, "a page by itself, or a stranger, shows no missing-program box");
            break;
        case LinkEffect::Kind::Search:
            check(inCourse, "a page by itself, or a stranger, runs no search");
            check(effect.word == decodedParameter(subject), "the search word is the decoded parameter");
            check(decision.cancel, "a search link is stopped");
            break;
        case LinkEffect::Kind::InternetBox:
            check(decision.cancel, "a refused Internet link is stopped");
            check(navigation.cause != NavigationCause::Page, "a page by itself gets no Internet box");
            break;
        case LinkEffect::Kind::OpenSource:
            check(inCourse, "a page by itself, or a stranger, opens no source to edit");
            check(decision.cancel, "an edit link is stopped");
            check(effect.path.startsWith(course + QLatin1Char('/')), "a source to edit lies in the course folder");
            check(files.contains(effect.path), "a source that opens exists");
            break;
        case LinkEffect::Kind::SourceBox:
            check(inCourse, "a page by itself, or a stranger, gets no source box");
            check(decision.cancel, "an edit link is stopped");
            check(!effect.why.isEmpty(), "the source box says why");
            break;
        case LinkEffect::Kind::LeaveStayOnTop:
        case LinkEffect::Kind::RequestCurrentPage:
        case LinkEffect::Kind::ShowSearchPanel:
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<QByteArray> lines =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split('\n');
    const QString course = lines.size() > 2 ? pathFromBytes(lines[2]) : QStringLiteral("/srv/curs");
    Navigation navigation;
    navigation.target = pathFromBytes(lines[0]);
    navigation.current = lines.size() > 1 ? pathFromBytes(lines[1]) : QString();
    navigation.initiator = lines.size() > 3 ? pathFromBytes(lines[3]) : navigation.current;
    const QString programFolder = course + Programs;
    const QSet<QString> files = filesOf(course);
    const CourseUrl target(navigation.target, course);
    const QString subject = target.subject();
    const bool insideByName = target.place() == CourseUrl::Place::InsideCourse;

    for (const NavigationCause cause : {NavigationCause::Student, NavigationCause::Program, NavigationCause::Page}) {
        navigation.cause = cause;
        for (const bool online : {false, true}) {
            FixedQueries queries(files, online);
            const LinkDecision decision = decideNavigation(navigation, Course{course, Programs}, queries);
            checkDecision(decision, navigation, programFolder, files, subject);
            const QString targetPath = insideByName ? target.localPath() : QString();
            const qsizetype targetAsked = insideByName ? queries.realPathsAsked.count(targetPath) : 0;
            check(targetAsked == (insideByName ? 1 : 0),
                  "the real path is asked once, only for a local file inside the course by its name");
            // Besides, only an edit link asks of its source, once.
            check(queries.realPathsAsked.size() - targetAsked <= (subject.contains(QStringLiteral("xedit")) ? 1 : 0),
                  "no other real path is asked but an edit link's source");
            check(!queries.ledOut.contains(targetPath) || !insideByName ||
                      (decision.cancel && decision.effects.isEmpty()),
                  "a file led out of the course by a link is stopped without a word");
            // The same question gives the same answer: the rules keep nothing between navigations.
            check(decideNavigation(navigation, Course{course, Programs}, queries).effects == decision.effects,
                  "a decision depends on the navigation alone");
        }
    }
    return 0;
}
