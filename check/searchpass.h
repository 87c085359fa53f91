#pragma once

#include <QByteArray>
#include <map>
#include <vector>

namespace velnor {

struct CheckContext;

// The searches pass: the course's own search, once per word that the report's links (by word)
// search for, and a warning on each link of a word that no file of the course holds.
void checkSearchWords(CheckContext& check, const std::map<QByteArray, std::vector<std::size_t>>& searchWords);

} // namespace velnor
