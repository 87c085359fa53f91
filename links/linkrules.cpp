#include "links/linkrules.h"

#include "core/folders.h"
#include "core/sourcelanguage.h"
#include "links/courseurl.h"

#include <algorithm>

namespace velnor {

namespace {

const QString ProgramMark = QStringLiteral("EXE");
const QString SearchMark = QStringLiteral("xsearch");
const QString PageMark = QStringLiteral(".htm");
const QString InternetMark = QStringLiteral("http");
const QString DocumentMark = QStringLiteral(".VLR");
// "Editeaza si ruleaza": xedit?f=<the source's path below the course folder>.
const QString EditMark = QStringLiteral("xedit");

// The program's name: after the last "/" or "\" of the URL (the browser reports "/"),
// escapes decoded into the file system's bytes.
QString programName(const QString& url) {
    const qsizetype cut = std::max(url.lastIndexOf(QLatin1Char('/')), url.lastIndexOf(QLatin1Char('\\')));
    return pathFromBytes(urlDecodedBytes(QStringView(url).mid(cut + 1)));
}

// Only a file directly inside the programs folder may start: a decoded name that
// climbs out or into a subfolder names no program.
bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar());
}

// The four rules over one navigation, each adding to the decision.
class Rules {
public:
    Rules(const Course& course, LinkQueries& queries, LinkDecision& decision)
        : m_course(course), m_queries(queries), m_decision(decision) {}

    void programLink(const QString& target, const QString& currentUrl) {
        if (!target.contains(ProgramMark)) {
            return;
        }
        const QString name = programName(target);
        const QString folder = m_course.programsPath();
        const QString path = folder + name;
        if (isPlainFileName(name) && m_queries.fileExists(path)) {
            add({LinkEffect::Kind::StartProgram, path, folder, {}, {}, {}});
            add({LinkEffect::Kind::LeaveStayOnTop, {}, {}, {}, {}, {}});
        } else {
            add({LinkEffect::Kind::MissingProgramBox, path, {}, {}, {}, {}});
        }
        // Requesting a page whose own URL holds "EXE" would meet this rule again and
        // request itself again without end; that page is still the one shown, so it is
        // left as it is. Before the first page is shown there is nothing to request again:
        // an empty request would put a blank page in place of the one now being loaded.
        if (!currentUrl.isEmpty() && !CourseUrl(currentUrl, m_course.BaseFolder).subject().contains(ProgramMark)) {
            add({LinkEffect::Kind::RequestCurrentPage, {}, {}, currentUrl, {}, {}});
        }
    }

    void searchLink(const QString& target) {
        if (!target.contains(SearchMark)) {
            return;
        }
        add({LinkEffect::Kind::Search, {}, {}, {}, GetParamValue(target), {}});
        add({LinkEffect::Kind::ShowSearchPanel, {}, {}, {}, {}, {}});
        m_decision.cancel = true;
    }

    // A lesson's example opened in the viewer to be changed and run: a source of the course, by its
    // real path. The navigation itself goes nowhere.
    void editLink(const QString& target) {
        if (!target.contains(EditMark)) {
            return;
        }
        m_decision.cancel = true;
        QString relative = pathFromBytes(GetParamValue(target));
        while (relative.startsWith(QLatin1Char('/'))) {
            relative.remove(0, 1);
        }
        const QString path = m_course.BaseFolder + QLatin1Char('/') + relative;
        QString why;
        if (relative.isEmpty() || relative.contains(QChar()) || !m_queries.fileExists(path)) {
            why = QStringLiteral("fisierul nu exista");
        } else if (!m_queries.isInsideByRealPath(path, m_course.BaseFolder)) {
            why = QStringLiteral("fisierul nu este in folderul cursului");
        } else if (sourceLanguage(relative.mid(relative.lastIndexOf(QLatin1Char('/')) + 1)) == SourceLanguage::None) {
            why = QStringLiteral("nu este o sursa C sau C++ (.c, .cpp, .cc, .cxx, .C)");
        }
        if (why.isEmpty()) {
            add({LinkEffect::Kind::OpenSource, path, {}, {}, {}, {}});
        } else {
            add({LinkEffect::Kind::SourceBox, path, {}, {}, {}, why});
        }
    }

    void block(const QString& target) {
        if (!target.contains(PageMark) && !target.contains(InternetMark) && !target.contains(DocumentMark)) {
            m_decision.cancel = true;
        }
    }

    void internet(const QString& target, bool asked) {
        if (!target.contains(InternetMark) || target.contains(SearchMark)) {
            return;
        }
        if (!m_queries.isInternetConnected()) {
            if (asked) {
                add({LinkEffect::Kind::InternetBox, {}, {}, {}, {}, {}});
            }
            m_decision.cancel = true;
        }
    }

private:
    void add(LinkEffect effect) { m_decision.effects.append(std::move(effect)); }

    const Course& m_course;
    LinkQueries& m_queries;
    LinkDecision& m_decision;
};

} // namespace

LinkDecision decideNavigation(const Navigation& navigation, const Course& course, LinkQueries& queries) {
    LinkDecision decision;
    const CourseUrl target(navigation.target, course.BaseFolder);
    // A local file outside the course folder is no part of the course, nor is one that a symbolic
    // link leads out of it.
    if (target.place() == CourseUrl::Place::OutsideCourse ||
        (target.place() == CourseUrl::Place::InsideCourse &&
         !queries.isInsideByRealPath(target.localPath(), course.BaseFolder))) {
        decision.cancel = true;
        return decision;
    }
    const QString& u = target.subject();
    // Programs, their boxes and searches only for what the program, or the student in a course
    // page, asked for: a page that does it by itself (a frame, a timer) would do it again and again,
    // and a stranger's page has no business with the course's programs.
    const bool inCourse =
        navigation.cause == NavigationCause::Program ||
        (navigation.cause == NavigationCause::Student &&
         CourseUrl(navigation.initiator, course.BaseFolder).place() == CourseUrl::Place::InsideCourse);
    if (!inCourse && (u.contains(ProgramMark) || u.contains(SearchMark) || u.contains(EditMark))) {
        decision.cancel = true;
        return decision;
    }
    Rules rules(course, queries, decision);
    rules.programLink(u, navigation.current);
    rules.searchLink(u);
    rules.editLink(u);
    rules.block(u);
    rules.internet(u, navigation.cause != NavigationCause::Page);
    return decision;
}

QByteArray GetParamValue(const QString& text) {
    // indexOf gives -1 without "=", so the whole text is taken.
    return urlDecodedBytes(QStringView(text).mid(text.indexOf(QLatin1Char('=')) + 1));
}

QString missingProgramText(const QString& path) {
    return QStringLiteral("EROARE: ") + path + QStringLiteral(" nu exista!");
}

QString sourceNotOpenedText(const QString& path, const QString& why) {
    return QStringLiteral("EROARE: Sursa ") + path + QStringLiteral(" nu poate fi deschisa: ") + why + QLatin1Char('.');
}

QString noInternetText() {
    return QStringLiteral("EROARE: Conexiunea Internet nu este accesibila!");
}

} // namespace velnor
