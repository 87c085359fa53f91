#include "search/textdecoding.h"

#include "core/folders.h"

#include <QStringDecoder>
#include <array>

namespace velnor {

namespace {

// The characters of windows-1250's bytes 0x80-0xFF, from Qt's own codec.
const std::array<char16_t, 128>& windows1250() {
    static const std::array<char16_t, 128> table = [] {
        std::array<char16_t, 128> t{};
        QByteArray high(128, '\0');
        for (int i = 0; i < 128; ++i) {
            high[i] = static_cast<char>(0x80 + i);
        }
        QStringDecoder decoder("windows-1250");
        const QString text = decoder.isValid() ? decoder.decode(high) : QString::fromLatin1(high);
        for (int i = 0; i < 128; ++i) {
            t[static_cast<std::size_t>(i)] = i < text.size() ? text[i].unicode() : char16_t(0xFFFD);
        }
        return t;
    }();
    return table;
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Valid UTF-8 as it is: a byte order mark too, which QString::fromUtf8 would drop at the start of
// every stretch.
QString fromUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// Characters that show nothing of their own yet change what is read: the direction marks and
// embeddings (U+061C, U+200E, U+200F, U+202A-U+202E, U+2066-U+2069), which reorder the
// characters around them, the zero-width characters (U+200B-U+200D, U+2060, U+FEFF), which hide
// inside a word, and the line and paragraph separators (U+2028, U+2029), which break a line where
// the file has no line break. GCC warns of the bidirectional ones (-Wbidi-chars).
bool isInvisibleMark(char16_t c) {
    return c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || c == 0x2060 ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

} // namespace

QString decodeText(QByteArrayView bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    if (bytes.isValidUtf8()) {
        return fromUtf8(bytes);
    }
    const auto& table = windows1250();
    QString text;
    text.reserve(size);
    qsizetype run = 0; // start of the valid stretch not yet decoded
    for (qsizetype i = 0; i < size;) {
        const qsizetype length = utf8SequenceAt(bytes, i);
        if (length > 0) {
            i += length;
            continue;
        }
        text += fromUtf8(bytes.sliced(run, i - run));
        text += QChar(table[data[i] - 0x80]);
        run = ++i;
    }
    text += fromUtf8(bytes.sliced(run));
    return text;
}

qsizetype unfinishedUtf8(QByteArrayView bytes) {
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto c = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if (isContinuation(c)) {
            continue; // its lead is further back
        }
        const qsizetype length = c >= 0xF5 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

QString withVisibleControls(QString text, ControlsShown which) {
    const auto shown = [which](char16_t c) -> char16_t {
        if (c < 0x20) {
            const bool lineBreak = c == u'\t' || c == u'\n' || c == u'\r';
            return lineBreak && which == ControlsShown::ButLineBreaks ? c : char16_t(0x2400 + c);
        }
        if (c == 0x7F) {
            return 0x2421;
        }
        if ((c >= 0x80 && c <= 0x9F) || isInvisibleMark(c)) {
            return 0xFFFD;
        }
        return c;
    };
    // Most texts hold none: they are given back without a copy.
    const QChar* data = text.constData();
    qsizetype first = 0;
    while (first < text.size() && shown(data[first].unicode()) == data[first].unicode()) {
        ++first;
    }
    if (first == text.size()) {
        return text;
    }
    QChar* out = text.data();
    for (qsizetype i = first; i < text.size(); ++i) {
        out[i] = QChar(shown(out[i].unicode()));
    }
    return text;
}

} // namespace velnor
