#pragma once

#include "viewer/codelexer.h"

#include <QStringView>

namespace velnor {

// What a C/C++ name is to the lexer: Keyword for C17's and C++20's keywords, Type for the
// fundamental types and the standard typedefs that lessons use (size_t, int32_t, FILE...), Plain
// for every other name.
CodeKind wordKind(QStringView word);

} // namespace velnor
