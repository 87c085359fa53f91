#pragma once

#include "check/linkpass.h"

#include <vector>

namespace velnor {

struct CheckContext;

// The programs pass, once every page is read and the routes are known: a link to a program is an
// error when the program cannot start with any programs folder its page can be shown with, and is
// counted by folder when it fails with only some of them, for one closing note per folder.
class ProgramPass {
public:
    explicit ProgramPass(CheckContext& check);

    void checkProgramLinks(const std::vector<ProgramLink>& programLinks);
    // The closing notes, after the findings are sorted.
    void addRouteNotes();

private:
    CheckContext& m_check;
    std::vector<int> m_brokenAfter; // per programs folder
};

} // namespace velnor
