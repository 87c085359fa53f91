#pragma once

#include "search_fixture.h"

namespace velnor::test {

// The six start pages, linked so that every one is reached; the tutorial's lesson runs a
// program that both programs folders hold, and the search page links a word that is there.
void cleanCourse(FixtureTree& tree);

} // namespace velnor::test
