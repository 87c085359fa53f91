/*
 * Tells whether a word of C or C++ is a keyword, a type or neither. The two word lists are merged
 * into one sorted table on the first lookup, and wordKind searches it by halves after copying the
 * word into a small ASCII buffer. Words too long for the buffer or with a character outside ASCII
 * are turned away before the search.
 */
#include "viewer/codewords.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace velnor {

namespace {

// C17's and C++20's keywords, the types below excepted.
constexpr std::string_view keywords[] = {"_Alignas",
                                         "_Alignof",
                                         "_Atomic",
                                         "_Complex",
                                         "_Generic",
                                         "_Imaginary",
                                         "_Noreturn",
                                         "_Static_assert",
                                         "_Thread_local",
                                         "alignas",
                                         "alignof",
                                         "and",
                                         "and_eq",
                                         "asm",
                                         "auto",
                                         "bitand",
                                         "bitor",
                                         "break",
                                         "case",
                                         "catch",
                                         "class",
                                         "co_await",
                                         "co_return",
                                         "co_yield",
                                         "compl",
                                         "concept",
                                         "const",
                                         "const_cast",
                                         "consteval",
                                         "constexpr",
                                         "constinit",
                                         "continue",
                                         "decltype",
                                         "default",
                                         "delete",
                                         "do",
                                         "dynamic_cast",
                                         "else",
                                         "enum",
                                         "explicit",
                                         "export",
                                         "extern",
                                         "false",
                                         "for",
                                         "friend",
                                         "goto",
                                         "if",
                                         "inline",
                                         "mutable",
                                         "namespace",
                                         "new",
                                         "noexcept",
                                         "not",
                                         "not_eq",
                                         "nullptr",
                                         "operator",
                                         "or",
                                         "or_eq",
                                         "private",
                                         "protected",
                                         "public",
                                         "register",
                                         "reinterpret_cast",
                                         "requires",
                                         "restrict",
                                         "return",
                                         "sizeof",
                                         "static",
                                         "static_assert",
                                         "static_cast",
                                         "struct",
                                         "switch",
                                         "template",
                                         "this",
                                         "thread_local",
                                         "throw",
                                         "true",
                                         "try",
                                         "typedef",
                                         "typeid",
                                         "typename",
                                         "union",
                                         "using",
                                         "virtual",
                                         "volatile",
                                         "while",
                                         "xor",
                                         "xor_eq"};

// The fundamental types and the typedefs of <stddef.h>, <stdint.h> and <stdio.h> that lessons use.
constexpr std::string_view types[] = {
    "FILE",     "_Bool",       "bool",      "char",      "char16_t", "char32_t", "char8_t",  "double",
    "float",    "int",         "int16_t",   "int32_t",   "int64_t",  "int8_t",   "intmax_t", "intptr_t",
    "long",     "max_align_t", "ptrdiff_t", "short",     "signed",   "size_t",   "uint16_t", "uint32_t",
    "uint64_t", "uint8_t",     "uintmax_t", "uintptr_t", "unsigned", "void",     "wchar_t"};

using Word = std::pair<std::string_view, CodeKind>;

// Built once, on the first call; the language makes the initialisation of a local static safe
// across threads, and afterwards the table is only read. Its entries are views of string literals,
// which live as long as the program, so no text is copied.
const std::vector<Word>& wordTable() {
    static const std::vector<Word> table = [] {
        std::vector<Word> words;
        for (std::string_view word : keywords) {
            words.emplace_back(word, CodeKind::Keyword);
        }
        for (std::string_view word : types) {
            words.emplace_back(word, CodeKind::Type);
        }
        // The merged lists are not in order as a whole, and the binary search needs them so.
        // Characters compare by their codes, so "FILE" comes before "_Bool" and both before
        // "alignas". Pairs compare by word, then by kind: a word put in both lists would be found
        // as a Keyword, which comes before Type in CodeKind.
        std::sort(words.begin(), words.end());
        return words;
    }();
    return table;
}

// The longest word of the two lists.
constexpr int longestWord = 16;

} // namespace

// Matches whole words and their exact case: "int" is a Type, while "Int" is Plain. An empty word
// passes both checks, equals no entry and is Plain too.
CodeKind wordKind(QStringView word) {
    // Besides saving a search, this keeps the copy below within its buffer. The limit is the
    // length of "reinterpret_cast", 16; a longer word added to the lists would never be found
    // until longestWord grows with it.
    if (word.size() > longestWord) {
        return CodeKind::Plain;
    }
    char ascii[longestWord];
    for (qsizetype k = 0; k < word.size(); ++k) {
        const char16_t c = word[k].unicode();
        // Without this test the cast to char could drop the high bits and make a false match:
        // U+0169 would become 0x69, the letter i, and with "nt" after it would pass for "int".
        if (c >= 0x80) {
            return CodeKind::Plain;
        }
        ascii[k] = static_cast<char>(c);
    }
    // The buffer has no terminating zero, so the length is given; only the characters just copied
    // are read.
    const std::string_view key(ascii, static_cast<std::size_t>(word.size()));
    const std::vector<Word>& table = wordTable();
    // Finds the first entry not less than the key. Only the words are compared, as the kind is
    // what is being looked for.
    const auto it = std::lower_bound(table.begin(), table.end(), key,
                                     [](const Word& entry, std::string_view k) { return entry.first < k; });
    // The entry found may merely follow the key in order, so it must also be equal: "size" stops
    // at "size_t" and is Plain, while "size_t" stops at itself and is a Type. A key after the last
    // entry gives end(), which must be tested before it is read.
    return it != table.end() && it->first == key ? it->second : CodeKind::Plain;
}

} // namespace velnor
