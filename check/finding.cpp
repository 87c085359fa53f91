#include "check/finding.h"

namespace velnor {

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
    return out + text.toUtf8();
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
