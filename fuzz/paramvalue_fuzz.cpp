// The decoding of a search link's parameter alone, on any text.

#include "browser/linkrules.h"
#include "fuzz/fuzzcheck.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

using velnor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString parameter = text.mid(text.indexOf(QLatin1Char('=')) + 1);
    const QString decoded = velnor::GetParamValue(text);
    check(decoded.size() <= parameter.size(), "decoding never lengthens the text");
    check(decoded.toUtf8().size() <= parameter.toUtf8().size(), "decoding never adds bytes");
    if (!parameter.contains(QLatin1Char('%'))) {
        check(decoded == parameter, "a parameter without escapes comes back as it went");
    }
    return 0;
}
