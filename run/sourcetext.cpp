#include "run/sourcetext.h"

#include <QStringEncoder>

namespace velnor {

namespace {

// U+2400-U+241F stand for C0's controls, U+2421 for DEL (search/textdecoding.h).
QChar restoredControl(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 0x2400 && u <= 0x241F) {
        return QChar(char16_t(u - 0x2400));
    }
    return u == 0x2421 ? QChar(char16_t(0x7F)) : c;
}

QByteArray encoded(const QString& text, bool windows1250) {
    if (!windows1250) {
        return text.toUtf8();
    }
    // A letter that windows-1250 does not have (typed by the student) goes as UTF-8, as GCC
    // reads its input.
    QStringEncoder encoder("windows-1250", QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) {
        return text.toUtf8();
    }
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView piece = QStringView(text).mid(i, length);
        if (piece.at(0).unicode() < 0x80) {
            bytes.append(char(piece.at(0).unicode()));
        } else {
            QByteArray one = encoder.encode(piece);
            if (encoder.hasError() || one.isEmpty() || one == "?") {
                encoder.resetState();
                one = piece.toUtf8();
            }
            bytes.append(one);
        }
        i += length - 1;
    }
    return bytes;
}

} // namespace

QByteArray sourceBytes(const QString& plainText, const QList<int>& continuations, bool windows1250) {
    QString text;
    text.reserve(plainText.size() + 1);
    int block = 0;
    qsizetype next = 0; // index into continuations
    for (const QChar c : plainText) {
        if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) {
            ++block;
            while (next < continuations.size() && continuations.at(next) < block) {
                ++next;
            }
            if (next < continuations.size() && continuations.at(next) == block) {
                continue; // the viewer's break, not the file's
            }
            text.append(QLatin1Char('\n'));
            continue;
        }
        text.append(restoredControl(c));
    }
    // A source ends with a line break, as GCC expects.
    if (!text.endsWith(QLatin1Char('\n'))) {
        text.append(QLatin1Char('\n'));
    }
    return encoded(text, windows1250);
}

} // namespace velnor
