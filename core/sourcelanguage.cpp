#include "core/sourcelanguage.h"

namespace velnor {

SourceLanguage sourceLanguage(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || fileName.indexOf(QLatin1Char('/'), dot) >= 0) {
        return SourceLanguage::None;
    }
    const QString ending = fileName.mid(dot + 1);
    if (ending == QLatin1String("c")) {
        return SourceLanguage::C;
    }
    // ".C" is C++ for GCC, as ".cpp", ".cc" and ".cxx" are.
    for (const char* cxx : {"cpp", "cc", "cxx", "C"}) {
        if (ending == QLatin1String(cxx)) {
            return SourceLanguage::Cxx;
        }
    }
    return SourceLanguage::None;
}

} // namespace velnor
