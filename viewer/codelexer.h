#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace velnor {

enum class CodeKind : quint8 { Plain, Keyword, Type, Preprocessor, Comment, String, Character, Number };

// The class name the course's style sheet and script give each kind: "kw", "ty", "pp", "cm",
// "st", "ch", "nu"; nullptr for Plain.
const char* codeClassName(CodeKind kind);

struct CodeSpan {
    int start;
    int length;
    CodeKind kind;
    bool operator==(const CodeSpan&) const; // for tests
};

// Whether a file name (or path) names a C or C++ source or header: .c .cpp .cc .cxx .h .hpp .hh,
// any letter case.
bool isCodeFileName(QStringView name);

// A line-at-a-time C/C++ lexer, for a text shown a line at a time and coloured only where shown.
//
// One pass over the line, no regular expressions; the course's script (course/info/cod.js) follows
// the same rules, and one table of cases (tests/data/code-tokens.json) holds both to them.
// Keywords are those of C17 and C++20; types are the fundamental types and the standard typedefs
// of <stdint.h> and <stddef.h> (size_t, int32_t, FILE...): names of the standard library such as
// std::string stay plain, like every other name. Each line of a preprocessor directive is
// Preprocessor from its "#" to its end, its comments excepted; the strings inside it too.
// A line continued with a backslash must end with it (no blank after it).
//
// The state a line leaves open (what lexLine returns):
//   0 nothing; 1 inside /* */; 2 a // comment continued; 3 a string continued; 4 a character
//   literal continued; 5 a directive continued; 6 inside /* */ in a directive (the rest of the
//   directive follows the comment); 7 a string in a directive continued;
//   16 + n inside a raw string whose delimiter is the n-th of this lexer's table.
class CodeLexer {
public:
    // Lexes one line (its text without the line end). `state` is what the previous line left
    // open (0 at the start of the text); returns what this line leaves open: always >= 0, so it
    // fits QTextBlock::userState. spans, when not null, gets the line's non-plain tokens in
    // order, not overlapping, within the line; null when only the state is wanted (this path
    // must be fast: it runs over every line of a 50 MB file as it is filled).
    int lexLine(QStringView line, int state, QList<CodeSpan>* spans);

private:
    int internDelimiter(QStringView delimiter);

    // The raw strings' delimiters met so far, so that a state names one by its index.
    QList<QString> m_delimiters;
};

} // namespace velnor
