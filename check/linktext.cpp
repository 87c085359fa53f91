/*
 * Reads a link's raw text as a browser would before it becomes a URL, and shortens text for
 * findings. linkUrl first cleans the text, then uses schemeOf to decide how to treat backslashes,
 * and last escapes the query in the page's encoding.
 */
#include "check/linktext.h"

#include "core/folders.h"

#include <QStringEncoder>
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

QUrl linkUrl(QString value, const QByteArray& encoding) {
    value = value.trimmed();
    value.remove(QLatin1Char('\t'));
    value.remove(QLatin1Char('\n'));
    value.remove(QLatin1Char('\r'));
    static const QStringList special = {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("ftp"),  QStringLiteral("ws"),   QStringLiteral("wss")};
    const QString scheme = schemeOf(value);
    qsizetype i = 0;
    // Stops at the first "?" or "#", so backslashes after it are kept and i marks where the query
    // may begin.
    for (; i < value.size() && value[i] != QLatin1Char('?') && value[i] != QLatin1Char('#'); ++i) {
        if (value[i] == QLatin1Char('\\') && (scheme.isEmpty() || special.contains(scheme))) {
            value[i] = QLatin1Char('/');
        }
    }
    // A UTF-16 page's queries are written in UTF-8, as URLs are.
    if (encoding != "UTF-8" && !encoding.isEmpty() && !encoding.startsWith("UTF-16") && i < value.size() &&
        value[i] == QLatin1Char('?')) {
        const qsizetype start = i;
        const qsizetype end = value.indexOf(QLatin1Char('#'), start);
        const QString query = value.mid(start, end < 0 ? -1 : end - start);
        QStringEncoder encoder(encoding.constData());
        // An encoding that Qt has no encoder for falls back to UTF-8.
        const QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(query)) : query.toUtf8();
        QString escaped;
        for (const char b : bytes) {
            const auto c = static_cast<unsigned char>(b);
            // ASCII bytes stay as they are, so escapes already in the query are not escaped twice.
            // In windows-1252 "é" is the byte E9 and becomes "%E9".
            escaped +=
                c >= 0x80 ? QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper() : QString(QLatin1Char(b));
        }
        value = value.left(start) + escaped + (end < 0 ? QString() : value.mid(end));
    }
    return QUrl(value);
}

QString shortened(const QString& text) {
    // 97 and the three dots make 100, counted in UTF-16 units.
    return text.size() > 100 ? text.left(97) + QStringLiteral("...") : text;
}

} // namespace velnor
