#pragma once

#include "search_fixture.h"

namespace velnor::test {

// The six start pages, linked so that every one is reached; the tutorial's lesson runs a
// program that both programs folders hold, and the search page links a word that is there.
// under: a folder of the tree that holds the course; the tree's root when empty.
void cleanCourse(FixtureTree& tree, const QByteArray& under = QByteArray());

} // namespace velnor::test
