#include "check/finding.h"

namespace velnor {

namespace {

// The C0 controls and DEL as "\xNN", the C1 controls (UTF-8 C2 80 to C2 9F) as "\u00NN".
QByteArray visibleControls(const QByteArray& line) {
    QByteArray out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        const auto next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
        if (c < 0x20 || c == 0x7F) {
            out += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out += "\\u00" + QByteArray::number(next, 16);
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

QByteArray Finding::format(const QByteArray& folderPrefix, const QByteArray& program) const {
    QByteArray out = file.isEmpty() ? program : folderPrefix + file;
    if (!file.isEmpty() && line > 0) {
        out += ':' + QByteArray::number(line) + ':' + QByteArray::number(column);
    }
    switch (kind) {
    case Kind::Error:
        out += ": eroare: ";
        break;
    case Kind::Warning:
        out += ": avertisment: ";
        break;
    case Kind::Note:
        out += ": nota: ";
        break;
    }
    return visibleControls(out + text.toUtf8());
}

QString countOf(int count, const char* one, const char* many) {
    if (count == 1) {
        return QStringLiteral("1 ") + QString::fromLatin1(one);
    }
    // From 20 on, unless the last two digits are 01 to 19, Romanian puts "de" before the noun.
    const int lastTwo = count % 100;
    const bool de = count >= 20 && (lastTwo == 0 || lastTwo >= 20);
    return QString::number(count) + (de ? QStringLiteral(" de ") : QStringLiteral(" ")) + QString::fromLatin1(many);
}

} // namespace velnor
