#include "check/pageplaces.h"

#include "search/pagecharset.h"

#include <QString>
#include <algorithm>

namespace velnor {

PlaceSweep::PlaceSweep(const QByteArray& bytes, const QByteArray& encoding) : m_bytes(bytes) {
    if (encoding == "UTF-8" && bytes.startsWith(Utf8ByteOrderMark)) {
        // The mark is no character of the first line: editors count from after it.
        m_at = m_counted = m_fed = 3;
    } else if (encoding != "UTF-8") {
        // Single-byte encodings count bytes; others are decoded as the sweep goes.
        bool singleByte = true;
        QStringDecoder probe(encoding.constData(), QStringDecoder::Flag::Stateless);
        for (int b = 0x80; b <= 0xFF && singleByte; ++b) {
            singleByte = QString(probe.decode(QByteArray(1, static_cast<char>(b)))).size() == 1;
        }
        if (!singleByte) {
            m_decoder = std::make_unique<QStringDecoder>(encoding.constData());
        } else {
            m_byteCount = true;
        }
    }
}

void PlaceSweep::placeWanted(qsizetype upTo) {
    if (!m_sorted) {
        std::stable_sort(m_wanted.begin(), m_wanted.end(),
                         [](const Wanted& a, const Wanted& b) { return a.offset < b.offset; });
        m_sorted = true;
    }
    for (; m_next < m_wanted.size() && m_wanted[m_next].offset <= upTo; ++m_next) {
        advance(m_wanted[m_next].offset, *m_wanted[m_next].line, *m_wanted[m_next].column);
    }
}

// From the last place on to offset, which is not before it.
void PlaceSweep::advance(qsizetype offset, int& line, int& column) {
    const char* s = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    const qsizetype target = std::min(offset, n);
    while (m_at < target) {
        const char c = s[m_at];
        if (c == '\n' || c == '\r') {
            count(m_counted, m_at, m_chars);
            ++m_at;
            if (c == '\r' && m_at < n && s[m_at] == '\n') {
                ++m_at;
            }
            ++m_line;
            m_chars = 0;
            skip(m_at);
            m_counted = m_at;
            continue;
        }
        ++m_at;
    }
    count(m_counted, target, m_chars);
    m_counted = std::max(m_counted, target);
    line = m_line;
    column = m_chars + 1;
}

void PlaceSweep::count(qsizetype from, qsizetype to, int& chars) {
    if (to <= from) {
        return;
    }
    const char* s = m_bytes.constData();
    if (m_byteCount) {
        chars += static_cast<int>(to - from);
    } else if (m_decoder) {
        // In slices, so that a long line is never decoded whole at once.
        for (qsizetype start = from; start < to; start += 65536) {
            const qsizetype length = std::min<qsizetype>(65536, to - start);
            const QString text = m_decoder->decode(QByteArrayView(s + start, length));
            chars +=
                static_cast<int>(std::count_if(text.begin(), text.end(), [](QChar c) { return !c.isLowSurrogate(); }));
        }
        m_fed = to;
    } else {
        for (qsizetype i = from; i < to; ++i) {
            chars += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 ? 1 : 0;
        }
    }
}

// The decoder sees every byte in order: line breaks too.
void PlaceSweep::skip(qsizetype to) {
    if (m_decoder && to > m_fed) {
        m_decoder->decode(QByteArrayView(m_bytes.constData() + m_fed, to - m_fed));
        m_fed = to;
    }
}

} // namespace velnor
