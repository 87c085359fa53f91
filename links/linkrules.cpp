#include "links/linkrules.h"

#include "core/folders.h"
#include "links/courseurl.h"

#include <algorithm>

namespace velnor {

namespace {

const QString ProgramMark = QStringLiteral("EXE");
const QString SearchMark = QStringLiteral("xsearch");
const QString PageMark = QStringLiteral(".htm");
const QString InternetMark = QStringLiteral("http");
const QString DocumentMark = QStringLiteral(".VLR");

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

} // namespace

void LinkRules::beforeNavigate(const Navigation& navigation, bool& cancel) {
    const CourseUrl target(navigation.target, m_courseFolder);
    // A local file outside the course folder is no part of the course.
    if (target.place() == CourseUrl::Place::OutsideCourse) {
        cancel = true;
        return;
    }
    const QString& u = target.subject();
    // Programs, their boxes and searches only for what the student or the program asked for: a
    // page that does it by itself (a frame, a timer) would do it again and again.
    if (navigation.cause == NavigationCause::Page && (u.contains(ProgramMark) || u.contains(SearchMark))) {
        cancel = true;
        return;
    }
    programLinkRule(u, navigation.current);
    searchLinkRule(u, cancel);
    blockRule(u, cancel);
    internetRule(u, cancel);
}

void LinkRules::programLinkRule(const QString& target, const QString& currentUrl) {
    if (!target.contains(ProgramMark)) {
        return;
    }
    const QString name = programName(target);
    const QString folder = m_courseFolder + ProgramsFolder;
    const QString path = folder + name;
    if (isPlainFileName(name) && m_host.fileExists(path)) {
        m_host.startProgram(path, folder);
        m_host.leaveStayOnTop();
    } else {
        m_host.showMessage(QStringLiteral("EROARE: ") + path + QStringLiteral(" nu exista!"));
    }
    // Requesting a page whose own URL holds "EXE" would meet this rule again and
    // request itself again without end; that page is still the one shown, so it is
    // left as it is. Before the first page is shown there is nothing to request again:
    // an empty request would put a blank page in place of the one now being loaded.
    if (!currentUrl.isEmpty() && !CourseUrl(currentUrl, m_courseFolder).subject().contains(ProgramMark)) {
        m_host.navigate(currentUrl);
    }
}

void LinkRules::searchLinkRule(const QString& target, bool& cancel) {
    if (!target.contains(SearchMark)) {
        return;
    }
    m_host.runSearch(GetParamValue(target));
    m_host.showSearchPanel();
    cancel = true;
}

void LinkRules::blockRule(const QString& target, bool& cancel) {
    if (!target.contains(PageMark) && !target.contains(InternetMark) && !target.contains(DocumentMark)) {
        cancel = true;
    }
}

void LinkRules::internetRule(const QString& target, bool& cancel) {
    if (!target.contains(InternetMark) || target.contains(SearchMark)) {
        return;
    }
    if (!m_host.isInternetConnected()) {
        m_host.showMessage(QStringLiteral("EROARE: Conexiunea Internet nu este accesibila!"));
        cancel = true;
    }
}

QByteArray GetParamValue(const QString& text) {
    // indexOf gives -1 without "=", so the whole text is taken.
    return urlDecodedBytes(QStringView(text).mid(text.indexOf(QLatin1Char('=')) + 1));
}

} // namespace velnor
