#pragma once

#include <QByteArray>
#include <vector>

namespace velnor {

struct CheckContext;

// The names pass: pages that could be read and documents whose own path the link rules take for
// something else (a program, a search, a source to edit, an Internet address).
void checkNames(CheckContext& check, const std::vector<QByteArray>& documents);

} // namespace velnor
