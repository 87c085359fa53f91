#include "check/ruleoutcome.h"

#include "core/folders.h"
#include "core/realfolder.h"

namespace velnor {

namespace {

class CheckerQueries final : public LinkQueries {
public:
    bool fileExists(const QString& path) override { return isRegularFile(path); }
    bool isInternetConnected() override { return false; }
    bool isInsideByRealPath(const QString& path, const QString& folder) override {
        return isInsideRealFolder(path, folder);
    }
};

} // namespace

RuleOutcome RuleOutcome::of(const Navigation& navigation, const Course& course) {
    CheckerQueries queries;
    const LinkDecision decision = decideNavigation(navigation, course, queries);
    RuleOutcome outcome;
    outcome.cancel = decision.cancel;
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
    return outcome;
}

} // namespace velnor
