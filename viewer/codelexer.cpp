#include "viewer/codelexer.h"

#include "viewer/codewords.h"

#include <initializer_list>

namespace velnor {

namespace {

enum State : int {
    Normal = 0,
    BlockComment = 1,
    LineCommentGoesOn = 2,
    StringGoesOn = 3,
    CharGoesOn = 4,
    DirectiveGoesOn = 5,
    DirectiveBlockComment = 6,
    DirectiveStringGoesOn = 7,
    RawStringBase = 16,
};

// The longest delimiter a raw string may have.
constexpr int maxRawDelimiter = 16;

bool isIdentifierStart(char16_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80;
}

bool isDigit(char16_t c) {
    return c >= '0' && c <= '9';
}

bool isIdentifierChar(char16_t c) {
    return isIdentifierStart(c) || isDigit(c);
}

// A character a raw string's delimiter may hold: any but blanks, parentheses and the backslash.
bool isDelimiterChar(char16_t c) {
    return c > ' ' && c != '(' && c != ')' && c != '\\' && c < 0x7f;
}

// The text that a lexed line is read from, with where the coloured spans go.
struct Line {
    const QChar* text;
    int size;
    QList<CodeSpan>* spans;

    char16_t at(int k) const { return text[k].unicode(); }

    void add(int start, int end, CodeKind kind) const {
        if (spans != nullptr && end > start && kind != CodeKind::Plain) {
            spans->append(CodeSpan{start, end - start, kind});
        }
    }

    // Where "*/" ends at or after from; -1 when the line does not close the comment.
    int commentEnd(int from) const {
        for (int k = from; k + 1 < size; ++k) {
            if (text[k].unicode() == '*' && text[k + 1].unicode() == '/') {
                return k + 2;
            }
        }
        return -1;
    }

    // The end of a quoted literal whose text starts at from (after its opening quote): just past
    // the closing quote; -1 when the line ends first, with goesOn set when a backslash ends it.
    int quotedEnd(int from, char16_t quote, bool* goesOn) const {
        *goesOn = false;
        for (int k = from; k < size; ++k) {
            const char16_t c = text[k].unicode();
            if (c == '\\') {
                if (k + 1 == size) {
                    *goesOn = true;
                    return -1;
                }
                ++k;
            } else if (c == quote) {
                return k + 1;
            }
        }
        return -1;
    }

    // The end of a number that starts at from, by the preprocessor's rule for numbers: digits,
    // letters, "_", ".", "'" before a digit or letter, and a sign after e, E, p or P. So hex
    // floats, exponents, separators and suffixes all belong to it.
    int numberEnd(int from) const {
        int k = from + 1;
        while (k < size) {
            const char16_t c = text[k].unicode();
            if ((c == 'e' || c == 'E' || c == 'p' || c == 'P') && k + 1 < size &&
                (text[k + 1].unicode() == '+' || text[k + 1].unicode() == '-')) {
                k += 2;
            } else if (isIdentifierChar(c) || c == '.') {
                ++k;
            } else if (c == '\'' && k + 1 < size && isIdentifierChar(text[k + 1].unicode())) {
                k += 2;
            } else {
                break;
            }
        }
        return k;
    }

    int identifierEnd(int from) const {
        int k = from + 1;
        while (k < size && isIdentifierChar(text[k].unicode())) {
            ++k;
        }
        return k;
    }

    // Just past the ")delimiter\"" that closes a raw string, looked for from from; -1 when the line
    // does not close it.
    int rawStringEnd(int from, QStringView delimiter) const {
        const int d = static_cast<int>(delimiter.size());
        for (int k = from; k + d + 1 < size; ++k) {
            if (text[k].unicode() == ')' && text[k + d + 1].unicode() == '"' &&
                QStringView(text + k + 1, d) == delimiter) {
                return k + d + 2;
            }
        }
        return -1;
    }

    bool endsWithBackslash() const { return size > 0 && text[size - 1].unicode() == '\\'; }
};

bool isPrefix(QStringView word, std::initializer_list<const char16_t*> prefixes) {
    for (const char16_t* prefix : prefixes) {
        if (word == QStringView(prefix)) {
            return true;
        }
    }
    return false;
}

} // namespace

const char* codeClassName(CodeKind kind) {
    switch (kind) {
    case CodeKind::Plain:
        return nullptr;
    case CodeKind::Keyword:
        return "kw";
    case CodeKind::Type:
        return "ty";
    case CodeKind::Preprocessor:
        return "pp";
    case CodeKind::Comment:
        return "cm";
    case CodeKind::String:
        return "st";
    case CodeKind::Character:
        return "ch";
    case CodeKind::Number:
        return "nu";
    }
    return nullptr;
}

bool CodeSpan::operator==(const CodeSpan& other) const {
    return start == other.start && length == other.length && kind == other.kind;
}

bool isCodeFileName(QStringView name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || name.lastIndexOf(QLatin1Char('/')) > dot || name.lastIndexOf(QLatin1Char('\\')) > dot) {
        return false;
    }
    const QStringView suffix = name.mid(dot + 1);
    for (const char* known : {"c", "cpp", "cc", "cxx", "h", "hpp", "hh"}) {
        if (suffix.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

int CodeLexer::internDelimiter(QStringView delimiter) {
    for (int k = 0; k < m_delimiters.size(); ++k) {
        if (m_delimiters[k] == delimiter) {
            return k;
        }
    }
    m_delimiters.append(delimiter.toString());
    return static_cast<int>(m_delimiters.size() - 1);
}

int CodeLexer::lexLine(QStringView text, int state, QList<CodeSpan>* spans) {
    const Line line{text.data(), static_cast<int>(text.size()), spans};
    const int n = line.size;
    int i = 0;
    // Only blanks (and comments) before i on this line: a "#" here begins a directive.
    bool lineStart = true;
    // Inside a directive, whose Preprocessor span runs from directiveFrom to the next comment.
    bool directive = false;
    int directiveFrom = 0;
    bool goesOn = false;

    // First what the line before left open.
    if (state >= RawStringBase) {
        const int index = state - RawStringBase;
        if (index >= m_delimiters.size()) {
            return Normal; // a state from another lexer: start afresh
        }
        const int end = line.rawStringEnd(0, m_delimiters[index]);
        if (end < 0) {
            line.add(0, n, CodeKind::String);
            return state;
        }
        i = end;
        line.add(0, i, CodeKind::String);
        lineStart = false;
    } else {
        switch (state) {
        case BlockComment:
        case DirectiveBlockComment: {
            const int end = line.commentEnd(0);
            if (end < 0) {
                line.add(0, n, CodeKind::Comment);
                return state;
            }
            line.add(0, end, CodeKind::Comment);
            i = end;
            // A comment that began after code on an earlier line: what follows is no line's start.
            lineStart = false;
            directive = state == DirectiveBlockComment;
            directiveFrom = end;
            break;
        }
        case LineCommentGoesOn:
            line.add(0, n, CodeKind::Comment);
            return line.endsWithBackslash() ? LineCommentGoesOn : Normal;
        case StringGoesOn:
        case CharGoesOn: {
            const CodeKind kind = state == StringGoesOn ? CodeKind::String : CodeKind::Character;
            const int end = line.quotedEnd(0, state == StringGoesOn ? '"' : '\'', &goesOn);
            if (end < 0) {
                line.add(0, n, kind);
                return goesOn ? state : Normal;
            }
            line.add(0, end, kind);
            i = end;
            lineStart = false;
            break;
        }
        case DirectiveStringGoesOn: {
            const int end = line.quotedEnd(0, '"', &goesOn);
            if (end < 0) {
                line.add(0, n, CodeKind::Preprocessor);
                return goesOn ? state : Normal;
            }
            i = end;
            directive = true;
            directiveFrom = 0;
            break;
        }
        case DirectiveGoesOn:
            directive = true;
            directiveFrom = 0;
            break;
        default:
            break;
        }
    }

    while (i < n) {
        const char16_t c = line.at(i);
        if (c <= ' ') {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && (line.at(i + 1) == '/' || line.at(i + 1) == '*')) {
            if (directive) {
                line.add(directiveFrom, i, CodeKind::Preprocessor);
            }
            if (line.at(i + 1) == '/') {
                line.add(i, n, CodeKind::Comment);
                return line.endsWithBackslash() ? LineCommentGoesOn : Normal;
            }
            const int end = line.commentEnd(i + 2);
            if (end < 0) {
                line.add(i, n, CodeKind::Comment);
                return directive ? DirectiveBlockComment : BlockComment;
            }
            line.add(i, end, CodeKind::Comment);
            i = end;
            directiveFrom = end;
            continue;
        }
        if (directive) {
            // A directive's own tokens are all Preprocessor; its strings and numbers are still
            // read as tokens, so that a "//" or "'" inside them starts nothing.
            if (c == '"' || c == '\'') {
                const int end = line.quotedEnd(i + 1, c, &goesOn);
                if (end < 0) {
                    line.add(directiveFrom, n, CodeKind::Preprocessor);
                    if (!goesOn) {
                        return Normal;
                    }
                    return c == '"' ? DirectiveStringGoesOn : DirectiveGoesOn;
                }
                i = end;
            } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(line.at(i + 1)))) {
                i = line.numberEnd(i);
            } else if (isIdentifierStart(c)) {
                i = line.identifierEnd(i);
            } else {
                ++i;
            }
            continue;
        }
        if (c == '#' && lineStart) {
            directive = true;
            directiveFrom = i;
            ++i;
            continue;
        }
        lineStart = false;

        int literalFrom = i; // where a string or character literal begins, its prefix included
        int quoteAt = -1;
        if (isIdentifierStart(c)) {
            const int end = line.identifierEnd(i);
            const char16_t next = end < n ? line.at(end) : u'\0';
            const QStringView word = text.mid(i, end - i);
            if (next == '"' && isPrefix(word, {u"R", u"LR", u"uR", u"UR", u"u8R"})) {
                // A raw string: R"delimiter( ... )delimiter"
                int open = end + 1;
                while (open < n && open - end - 1 <= maxRawDelimiter && isDelimiterChar(line.at(open))) {
                    ++open;
                }
                if (open < n && line.at(open) == '(' && open - end - 1 <= maxRawDelimiter) {
                    const QStringView delimiter = text.mid(end + 1, open - end - 1);
                    const int closed = line.rawStringEnd(open + 1, delimiter);
                    if (closed < 0) {
                        line.add(i, n, CodeKind::String);
                        return RawStringBase + internDelimiter(delimiter);
                    }
                    line.add(i, closed, CodeKind::String);
                    i = closed;
                    continue;
                }
                // Not a raw string after all: read as an ordinary string with its prefix.
                quoteAt = end;
            } else if ((next == '"' || next == '\'') && isPrefix(word, {u"L", u"u", u"U", u"u8"})) {
                quoteAt = end;
            } else {
                if (spans != nullptr) {
                    line.add(i, end, wordKind(word));
                }
                i = end;
                continue;
            }
        } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(line.at(i + 1)))) {
            const int end = line.numberEnd(i);
            line.add(i, end, CodeKind::Number);
            i = end;
            continue;
        } else if (c == '"' || c == '\'') {
            quoteAt = i;
        } else {
            ++i;
            continue;
        }

        const char16_t quote = line.at(quoteAt);
        const CodeKind kind = quote == '"' ? CodeKind::String : CodeKind::Character;
        const int end = line.quotedEnd(quoteAt + 1, quote, &goesOn);
        if (end < 0) {
            // Unterminated: the literal ends with the line, unless a backslash carries it on.
            line.add(literalFrom, n, kind);
            if (!goesOn) {
                return Normal;
            }
            return quote == '"' ? StringGoesOn : CharGoesOn;
        }
        line.add(literalFrom, end, kind);
        i = end;
    }
    if (directive) {
        line.add(directiveFrom, n, CodeKind::Preprocessor);
        return line.endsWithBackslash() ? DirectiveGoesOn : Normal;
    }
    return Normal;
}

} // namespace velnor
