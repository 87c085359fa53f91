/*
 * Runs the link rules on one navigation and flattens the effects they decide into plain fields.
 * RuleOutcome::of passes a CheckerQueries to decideNavigation, then looks the effects up by kind.
 * The answers stay in that object, so sharing it between navigations saves file system calls, but
 * a file that changes meanwhile keeps its first answer.
 */
#include "check/ruleoutcome.h"

#include "core/folders.h"
#include "core/realfolder.h"

namespace velnor {

bool CheckerQueries::fileExists(const QString& path) {
    const auto known = m_exists.constFind(path);
    return known != m_exists.constEnd() ? *known : *m_exists.insert(path, isRegularFile(path));
}

bool CheckerQueries::isInsideByRealPath(const QString& path, const QString& folder) {
    // No path holds a null character, so the key is unambiguous: plain joining would give "/a"
    // with "/b/c" and "/a/b" with "/c" the same one.
    const QString key = folder + QChar(0) + path;
    const auto known = m_inside.constFind(key);
    return known != m_inside.constEnd() ? *known : *m_inside.insert(key, isInsideRealFolder(path, folder));
}

RuleOutcome RuleOutcome::of(const Navigation& navigation, const Course& course, CheckerQueries& queries) {
    const LinkDecision decision = decideNavigation(navigation, course, queries);
    RuleOutcome outcome;
    outcome.cancel = decision.cancel;
    // With only the missing-program box, programStarted stays false while programPath still names
    // the file.
    if (const LinkEffect* started = decision.find(LinkEffect::Kind::StartProgram)) {
        outcome.programRule = true;
        outcome.programStarted = true;
        outcome.programPath = started->path;
    } else if (const LinkEffect* missing = decision.find(LinkEffect::Kind::MissingProgramBox)) {
        outcome.programRule = true;
        outcome.programPath = missing->path;
    }
    if (const LinkEffect* search = decision.find(LinkEffect::Kind::Search)) {
        outcome.searched = true;
        outcome.searchWord = search->word;
    }
    outcome.internetRefused = decision.find(LinkEffect::Kind::InternetBox) != nullptr;
    if (const LinkEffect* source = decision.find(LinkEffect::Kind::OpenSource)) {
        outcome.editRule = true;
        outcome.sourcePath = source->path;
    } else if (const LinkEffect* refused = decision.find(LinkEffect::Kind::SourceBox)) {
        outcome.editRule = true;
        outcome.sourcePath = refused->path;
        outcome.sourceWhy = refused->why;
    }
    return outcome;
}

} // namespace velnor
