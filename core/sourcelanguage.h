#pragma once

#include <QString>

namespace velnor {

// The language of a course file by its name's ending: what the viewer can compile and run, and what
// a lesson's "Editeaza si ruleaza" link may open. None for any other file.
enum class SourceLanguage { None, C, Cxx };
SourceLanguage sourceLanguage(const QString& fileName);

} // namespace velnor
