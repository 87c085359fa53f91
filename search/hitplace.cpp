#include "search/hitplace.h"

#include "search/charreferences.h"
#include "search/textdecoding.h"

#include <algorithm>
#include <cstring>

namespace velnor {

namespace {

// Bytes kept of the match's line on either side of it, and of each line around it: more than a
// row or a tooltip shows, yet a line of a mebibyte costs no more than a short one.
constexpr qsizetype kBeforeBytes = 96;
constexpr qsizetype kAfterBytes = 192;
constexpr qsizetype kAroundBytes = 160;

const QString kCut = QStringLiteral("...");

bool isContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// One line as a row shows it: tabs as spaces, other control characters as visible symbols.
QString shownLine(QByteArrayView bytes) {
    QString text = decodeText(bytes);
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return withVisibleControls(std::move(text), ControlsShown::All);
}

// data[from, to) cut to at most max bytes, keeping its start (or its end when keepEnd), never in
// the middle of a UTF-8 sequence; cut says whether anything was dropped.
QByteArrayView bounded(QByteArrayView data, qsizetype from, qsizetype to, qsizetype max, bool keepEnd, bool* cut) {
    *cut = to - from > max;
    if (!*cut) {
        return data.sliced(from, to - from);
    }
    if (keepEnd) {
        qsizetype start = to - max;
        for (int i = 0; i < 3 && start < to && isContinuation(data[start]); ++i) {
            ++start;
        }
        return data.sliced(start, to - start);
    }
    QByteArrayView kept = data.sliced(from, max);
    return kept.chopped(unfinishedUtf8(kept));
}

qsizetype lineStart(QByteArrayView data, qsizetype at) {
    while (at > 0 && data[at - 1] != '\n') {
        --at;
    }
    return at;
}

qsizetype lineEnd(QByteArrayView data, qsizetype at) {
    const void* lf = std::memchr(data.data() + at, '\n', static_cast<std::size_t>(data.size() - at));
    return lf != nullptr ? static_cast<const char*>(lf) - data.data() : data.size();
}

// A line of the file without its line break (a CR before the LF included).
QString aroundLine(QByteArrayView data, qsizetype from, qsizetype to) {
    if (to > from && data[to - 1] == '\r') {
        --to;
    }
    bool cut = false;
    QString text = shownLine(bounded(data, from, to, kAroundBytes, false, &cut)).trimmed();
    return cut ? text + kCut : text;
}

// The first place of an ASCII tag name at data[from...), in either case: "<title" followed by a
// character that ends a name.
qsizetype findTag(QByteArrayView data, QByteArrayView tag, qsizetype from) {
    for (qsizetype at = data.indexOf('<', from); at >= 0; at = data.indexOf('<', at + 1)) {
        const qsizetype end = at + tag.size();
        if (end >= data.size()) {
            return -1;
        }
        if (data.sliced(at, tag.size()).compare(tag, Qt::CaseInsensitive) == 0) {
            const char next = data[end];
            if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '/') {
                return at;
            }
        }
    }
    return -1;
}

} // namespace

HitPlace hitPlaceIn(QByteArrayView data, std::size_t matchAt, std::size_t matchLength) {
    const auto at = static_cast<qsizetype>(matchAt);
    const auto end = static_cast<qsizetype>(matchAt + matchLength);
    const qsizetype start = lineStart(data, at);
    qsizetype stop = lineEnd(data, end);
    if (stop > end && data[stop - 1] == '\r') {
        --stop;
    }
    HitPlace place;
    bool cutBefore = false;
    bool cutAfter = false;
    QString before = shownLine(bounded(data, start, at, kBeforeBytes, true, &cutBefore));
    const QString after = shownLine(bounded(data, end, stop, kAfterBytes, false, &cutAfter));
    const QString word = shownLine(data.sliced(at, end - at));
    if (!cutBefore) {
        const auto first = std::find_if(before.cbegin(), before.cend(), [](QChar c) { return !c.isSpace(); });
        before.remove(0, first - before.cbegin());
    }
    place.line = (cutBefore ? kCut : QString()) + before + word + after + (cutAfter ? kCut : QString());
    place.matchAt = (cutBefore ? kCut.size() : 0) + before.size();
    place.matchLength = word.size();

    qsizetype from = start;
    for (int i = 0; i < HitPlace::kAroundLines && from > 0; ++i) {
        const qsizetype above = lineStart(data, from - 1);
        place.before.prepend(aroundLine(data, above, from - 1));
        from = above;
    }
    qsizetype next = lineEnd(data, end);
    for (int i = 0; i < HitPlace::kAroundLines && next + 1 < data.size(); ++i) {
        const qsizetype below = lineEnd(data, next + 1);
        place.after.append(aroundLine(data, next + 1, below));
        next = below;
    }
    return place;
}

QString pageTitle(QByteArrayView head) {
    const qsizetype open = findTag(head, "<title", 0);
    const qsizetype textStart = open < 0 ? -1 : head.indexOf('>', open);
    const qsizetype close = textStart < 0 ? -1 : findTag(head, "</title", textStart);
    if (close < 0) {
        return {};
    }
    // Read as the viewer reads text, its references decoded as the browser decodes them.
    const QByteArray raw = decodeText(head.sliced(textStart + 1, close - textStart - 1)).toUtf8();
    QByteArray title;
    appendTextDecoded(raw, title);
    return withVisibleControls(QString::fromUtf8(title).simplified(), ControlsShown::All);
}

} // namespace velnor
