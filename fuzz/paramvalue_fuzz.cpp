// The decoding of a search link's parameter into bytes alone, on any text.

#include "core/folders.h"
#include "fuzz/fuzzcheck.h"
#include "links/linkrules.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

using velnor::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Any text, bytes that are not UTF-8 kept as the program keeps them in paths.
    const QString text = velnor::pathFromBytes(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QString parameter = text.mid(text.indexOf(QLatin1Char('=')) + 1);
    const QByteArray decoded = velnor::GetParamValue(text);
    check(decoded.size() <= parameter.toUtf8().size(), "decoding never lengthens the text");
    if (!parameter.contains(QLatin1Char('%'))) {
        check(decoded == parameter.toUtf8(), "a parameter without escapes comes back as it went");
    }
    return 0;
}
