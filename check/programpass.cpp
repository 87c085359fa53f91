/*
 * Judges each program link by two bit masks over the programs folders, where bit n stands for
 * folder n: the folders its page can be shown with, and those in which the program starts. Failing
 * in all the possible folders is an error at once, while failing in some adds to a counter per
 * folder. addRouteNotes() turns those counters into closing notes, so it has to run after
 * checkProgramLinks().
 */
#include "check/programpass.h"

#include "check/checkcontext.h"
#include "check/linktext.h"
#include "core/folders.h"
#include "core/sections.h"

namespace velnor {

// The counters are sized here, so the context's folders must be complete before the pass is made.
ProgramPass::ProgramPass(CheckContext& check)
    : m_check(check), m_brokenAfter(static_cast<std::size_t>(check.folders.size()), 0) {}

// Program links: an error when the program cannot start in any folder the page can be shown
// with; counted by route when it fails in only some of them.
void ProgramPass::checkProgramLinks(const std::vector<ProgramLink>& programLinks) {
    const int folderCount = static_cast<int>(m_check.folders.size());
    for (const ProgramLink& program : programLinks) {
        CheckedLink& link = m_check.report.links[program.link];
        const unsigned reached = m_check.routes->foldersOf(program.page);
        // A page that no route reaches opens from the search's list, with any folder.
        link.possible = reached ? reached : (1u << folderCount) - 1;
        // With possible 011 and startable 110, failing is 001: only folder 0 is counted. When the
        // program starts in all possible folders, failing is 0 and the link adds nothing.
        const unsigned failing = link.possible & ~link.startable;
        auto why = [&](int folder) {
            return displayText(program.paths[static_cast<std::size_t>(folder)]) +
                   (program.exists[static_cast<std::size_t>(folder)] ? QStringLiteral(" nu este un fisier executabil")
                                                                     : QStringLiteral(" nu exista"));
        };
        if (failing == link.possible) {
            QStringList reasons;
            for (int folder = 0; folder < folderCount; ++folder) {
                if (failing & (1u << folder)) {
                    reasons << why(folder);
                }
            }
            m_check.add(link.page, link.line, link.column, Finding::Kind::Error,
                        QStringLiteral("programul \"%1\" nu porneste: %2").arg(link.program, reasons.join("; ")));
            // A link reported as an error stays out of the counters, so the closing notes do not
            // repeat it.
            continue;
        }
        for (int folder = 0; folder < folderCount; ++folder) {
            if (!(failing & (1u << folder))) {
                continue;
            }
            // A link counts once for each folder it fails in, whether or not the routes are
            // listed.
            ++m_brokenAfter[static_cast<std::size_t>(folder)];
            if (m_check.options.routes) {
                QStringList steps;
                for (const CourseRoutes::Step& step : m_check.routes->route(program.page, folder)) {
                    steps << (step.section >= 0 ? QStringLiteral("meniul ") + captionOf(step.section)
                                                : displayText(m_check.pages[static_cast<std::size_t>(step.page)]));
                }
                m_check.add(link.page, link.line, link.column, Finding::Kind::Note,
                            QStringLiteral("%1 pe drumul %2").arg(why(folder), steps.join(QStringLiteral(" > "))));
            }
        }
    }
}

// One closing note per folder for the links that work after some routes and not after others.
void ProgramPass::addRouteNotes() {
    for (int folder = 0; folder < static_cast<int>(m_check.folders.size()); ++folder) {
        const int broken = m_brokenAfter[static_cast<std::size_t>(folder)];
        if (broken == 0) {
            continue;
        }
        int setter = 0;
        // Finds the first menu section that sets this folder, to name it in the note. The loop has
        // no end test and relies on each folder coming from some section. The flag is tested
        // first, so only sections with a programs folder are asked for it.
        while (!MenuSections[setter].programsFolder || programsFolderOf(setter) != m_check.folders[folder]) {
            ++setter;
        }
        // The note sums up many pages, so it carries no page and no place.
        m_check.add(
            QByteArray(), 0, 0, Finding::Kind::Note,
            QStringLiteral("%1 la programe arata mesajul de program lipsa dupa meniul %2, cand programul nu este "
                           "in %3%4")
                .arg(countOf(broken, "legatura", "legaturi"), captionOf(setter), m_check.report.programsFolders[folder],
                     m_check.options.routes ? QString()
                                            : QStringLiteral(" (--routes arata fiecare legatura si drumul ei)")));
    }
}

} // namespace velnor
