/*
 * Turns each scanned link of a page into a target address, asks the program's link rules about it,
 * and puts the outcome and any findings into the shared check context. checkPage resolves the
 * address and passes it to checkLink, which reads the rules' answer. A navigation that the rules
 * do not cancel goes on to checkOpened, which looks for the file on disk and records links between
 * pages for the routes. Program links and search words are also kept here with their index into
 * the report's links, so that later passes can find them.
 */
#include "check/linkpass.h"

#include "check/checkcontext.h"
#include "check/coursefiles.h"
#include "check/linktext.h"
#include "core/filereasons.h"
#include "core/folders.h"
#include "core/realfolder.h"
#include "links/courseurl.h"

#include <cerrno>
#include <sys/stat.h>

namespace velnor {

namespace {

// Whether a local address's path asks for a NUL, which no file name holds: the rules stop it as
// no file of the course.
bool namesNul(const QUrl& target) {
    // The path is searched in its encoded form, where a NUL is still the three characters "%00".
    // An encoded percent sign, as in "%2500", does not match.
    return target.isLocalFile() && target.path(QUrl::FullyEncoded).contains(QLatin1String("%00"));
}

} // namespace

// The two addresses have different jobs: pageUrl is where the navigation starts from and where a
// form without an action goes, while base serves only to resolve the link's text.
void LinkPass::checkPage(int p, const PageScan& scan, const QUrl& pageUrl, const QUrl& base) {
    const QString current = pageUrl.toString(QUrl::FullyEncoded);
    scan.links.forEach([&](const PageLink& link) {
        QUrl target;
        if (link.kind == PageLink::Kind::Form && link.value.trimmed().isEmpty()) {
            target = pageUrl; // a form without an action is sent to its own page
        } else {
            target = base.resolved(linkUrl(link.value, scan.encoding));
        }
        // setQuery replaces the query that the action already had: "a.htm?x=1" with the form query
        // "y=2" goes to "a.htm?y=2". This holds for a form sent to its own page too.
        if (link.kind == PageLink::Kind::Form && link.formGet) {
            target.setQuery(link.formQuery);
        }
        checkLink(p, current, link, target);
    });
}

void LinkPass::checkLink(int p, const QString& current, const PageLink& link, const QUrl& target) {
    CheckedLink checked;
    checked.page = m_check.pages[static_cast<std::size_t>(p)];
    checked.line = link.line;
    checked.column = link.column;
    checked.kind = link.kind;
    checked.url = target.toString(QUrl::FullyEncoded);
    // The position this link takes if it is pushed at the end of this method. Nothing may be added
    // to the report's links before then, or the indexes kept for the later passes would point to
    // another link.
    const std::size_t linkIndex = m_check.report.links.size();
    const QString shown = shortened(link.value);
    auto warn = [&](const QString& text) {
        m_check.add(checked.page, link.line, link.column, Finding::Kind::Warning, text);
    };

    // What a student can follow is the student's, in this course page; a frame's source is the
    // page's own.
    const Navigation navigation{checked.url, current,
                                link.kind == PageLink::Kind::Frame ? NavigationCause::Page : NavigationCause::Student,
                                current};
    // The answer with folder 0 decides the outcome. The other folders are asked about only when
    // the link leads to a program.
    const RuleOutcome record = m_check.ask(navigation, 0);
    const bool cancel = record.cancel;

    // The rule blocks below do not exclude each other. A later one overwrites the outcome of an
    // earlier one, except that a search leaves a program's outcome in place.
    if (record.programRule) {
        checked.outcome = CheckedLink::Outcome::Program;
        // This path was made with folder 0, so the lengths of the course folder and of that folder
        // are cut off, which leaves the program's path below the programs folder.
        checked.program = record.programPath.mid(m_check.courseFolder.size() + m_check.folders[0].size());
        ProgramLink program{linkIndex, p, {}, {}};
        for (int folder = 0; folder < static_cast<int>(m_check.folders.size()); ++folder) {
            // Each folder adds one entry to paths and one to exists, so the position in both is
            // the folder's number. Bit f of startable stands for folder f: a program that can
            // start with folders 0 and 2 gives 1 + 4 = 5.
            const RuleOutcome each = folder == 0 ? record : m_check.ask(navigation, folder);
            program.paths.push_back(m_check.belowCourse(each.programPath));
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
            if (!CourseUrl(checked.url, m_check.courseFolder).subject().contains(QLatin1Char('='))) {
                warn(QStringLiteral("legatura de cautare \"%1\" nu are \"=\" inaintea cuvantului: Velnor cauta "
                                    "toata adresa")
                         .arg(shown));
            } else if (record.searchWord.isEmpty()) {
                warn(QStringLiteral("legatura de cautare \"%1\" nu are niciun cuvant dupa primul \"=\"").arg(shown));
            } else {
                // Only links with a real word get here, so the two cases warned about above are
                // not in the map. Several links may share one word.
                m_searchWords[record.searchWord].push_back(linkIndex);
            }
        }
    }
    // The outcome is set whatever the options say; only the note depends on them.
    if (record.internetRefused) {
        checked.outcome = CheckedLink::Outcome::Internet;
        if (m_check.options.internet) {
            m_check.add(checked.page, link.line, link.column, Finding::Kind::Note,
                        QStringLiteral("legatura Internet: %1").arg(checked.url));
        }
    }
    if (record.editRule) {
        checked.outcome = CheckedLink::Outcome::Edit;
        if (!record.sourceWhy.isEmpty()) {
            m_check.add(checked.page, link.line, link.column, Finding::Kind::Error,
                        QStringLiteral("legatura \"Editeaza si ruleaza\" \"%1\" nu deschide sursa %2: %3")
                            .arg(shown, displayText(m_check.belowCourse(record.sourcePath)), record.sourceWhy));
        }
    }
    // The rules stopped the link without any of the four reasons above, so the cause is worked out
    // here. The order matters: an address with a NUL also counts as outside the course and must be
    // tested before the general case, and a link loop gets its own reason before the real folder
    // is compared.
    if (cancel && !record.programRule && !record.searched && !record.internetRefused && !record.editRule) {
        checked.outcome = CheckedLink::Outcome::Stopped;
        QString why;
        const CourseUrl where(checked.url, m_check.courseFolder);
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
                   !isInsideRealFolder(where.localPath(), m_check.courseFolder)) {
            checked.outcome = CheckedLink::Outcome::Outside;
            why = QStringLiteral("printr-o legatura simbolica, duce in afara folderului cursului");
        } else {
            // Would the student's own click have started something? Then only the page asked
            // for it, which is not enough.
            const RuleOutcome asStudent = m_check.ask({checked.url, current, NavigationCause::Student, current}, 0);
            // A link that is not a frame was already asked about as the student's click, so this
            // repeats the same question and leads to the second text. The first text is for
            // frames.
            why = asStudent.programRule || asStudent.searched || asStudent.editRule
                      ? QStringLiteral("sursa unui cadru nu poate porni un program, o cautare sau o sursa de "
                                       "editat")
                      : QStringLiteral("nu este o pagina (.htm), un document (.VLR) sau o adresa Internet (http)");
        }
        warn(QStringLiteral("Velnor opreste legatura \"%1\" fara niciun mesaj: %2").arg(shown, why));
    }
    if (!cancel) {
        // An outcome that a rule has set is kept. checkOpened still runs then, for its findings,
        // its route and the target it fills in.
        const bool noRule = checked.outcome == CheckedLink::Outcome::Stopped;
        const CheckedLink::Outcome opens = checkOpened(p, link, shown, target, checked.target);
        if (noRule) {
            checked.outcome = opens;
        }
    }
    ++m_check.report.linkCount;
    // Program and search links are judged again once every page is read.
    if (m_check.options.keepLinks || checked.outcome == CheckedLink::Outcome::Program || record.searched) {
        // Program and search links are pushed even when links are not kept, because their stored
        // index must stay valid. The move comes last, as checked is used until here.
        m_check.report.links.push_back(std::move(checked));
    }
}

// A navigation that the rules let through: what it opens, and that it is there.
CheckedLink::Outcome LinkPass::checkOpened(int p, const PageLink& link, const QString& shown, const QUrl& target,
                                           QByteArray& opened) {
    const QByteArray& page = m_check.pages[static_cast<std::size_t>(p)];
    // Fully encoded text is plain ASCII, so toLatin1 loses nothing. Decoding then gives the raw
    // bytes of the file name, whatever their encoding: "a%20b.htm" becomes "a b.htm".
    const QByteArray path = QByteArray::fromPercentEncoding(target.path(QUrl::FullyEncoded).toLatin1());
    if (!target.isLocalFile() || !target.host().isEmpty() || !path.startsWith(m_check.rootSlash)) {
        m_check.add(page, link.line, link.column, Finding::Kind::Warning,
                    QStringLiteral("legatura \"%1\" nu duce la un fisier al cursului").arg(shown));
        return CheckedLink::Outcome::Outside;
    }
    // Relative to the course root, the form in which pageIndex holds its pages.
    opened = path.mid(m_check.rootSlash.size());
    if (m_check.pageIndex.contains(opened)) {
        m_check.routes->addLink(p, m_check.pageIndex.value(opened));
        return CheckedLink::Outcome::Page;
    }
    struct stat st;
    // stat follows symbolic links, so the type is that of the file they lead to. st is filled in
    // only when the call succeeds, hence the test of there before each use.
    const bool there = stat(path.constData(), &st) == 0;
    if (there && S_ISREG(st.st_mode)) {
        return CheckedLink::Outcome::File;
    }
    if (there && !S_ISDIR(st.st_mode)) {
        m_check.add(page, link.line, link.column, Finding::Kind::Error,
                    QStringLiteral("legatura duce la un fisier special (%1), pe care Velnor nu il deschide: %2")
                        .arg(specialKind(st.st_mode), displayText(opened)));
        return CheckedLink::Outcome::Missing;
    }
    // Reached when stat failed and also for a folder, which the test for special files above
    // leaves out.
    m_check.add(page, link.line, link.column, Finding::Kind::Error,
                QStringLiteral("legatura duce la un fisier care nu exista: %1").arg(displayText(opened)));
    return CheckedLink::Outcome::Missing;
}

} // namespace velnor
