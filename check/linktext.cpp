#include "check/linktext.h"

#include "core/folders.h"

#include <QStringList>

namespace velnor {

QUrl urlOfFile(const QByteArray& path) {
    return fileUrl(pathFromBytes(path));
}

QString schemeOf(const QString& value) {
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == QLatin1Char(':')) {
            return i > 0 ? value.left(i).toLower() : QString();
        }
        const bool letter =
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        const bool other = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') ||
                           c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!letter && (i == 0 || !other)) {
            return QString();
        }
    }
    return QString();
}

QUrl linkUrl(QString value, bool bytePerCharacter) {
    value = value.trimmed();
    value.remove(QLatin1Char('\t'));
    value.remove(QLatin1Char('\n'));
    value.remove(QLatin1Char('\r'));
    static const QStringList special = {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("ftp"),  QStringLiteral("ws"),   QStringLiteral("wss")};
    const QString scheme = schemeOf(value);
    qsizetype i = 0;
    for (; i < value.size() && value[i] != QLatin1Char('?') && value[i] != QLatin1Char('#'); ++i) {
        if (value[i] == QLatin1Char('\\') && (scheme.isEmpty() || special.contains(scheme))) {
            value[i] = QLatin1Char('/');
        }
    }
    if (bytePerCharacter && i < value.size() && value[i] == QLatin1Char('?')) {
        QString query;
        for (; i < value.size() && value[i] != QLatin1Char('#'); ++i) {
            const char16_t c = value[i].unicode();
            query += c >= 0x80 && c <= 0xFF ? QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper()
                                            : QString(value[i]);
        }
        const qsizetype start = value.indexOf(QLatin1Char('?'));
        value = value.left(start) + query + value.mid(i);
    }
    return QUrl(value);
}

QString shortened(const QString& text) {
    return text.size() > 100 ? text.left(97) + QStringLiteral("...") : text;
}

} // namespace velnor
