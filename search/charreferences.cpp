/*
 * Turns the raw text of attribute values and of runs between tags into what a browser would show,
 * resolving character references and NULs. Text runs take a quick path that copies bytes and
 * resolves common references in place; at the first reference it can't settle, the whole run is
 * decoded anew by gumbo. Attribute values go to gumbo whenever they hold an "&", wrapped in a
 * small tag of their own. Both parser paths read the result out of a tree that lives only as long
 * as its Parsed object, so the text is copied before that ends.
 */
#include "search/charreferences.h"

#include <cstring>
#include <gumbo.h>
#include <vector>

namespace velnor {

QString nulAsReplacement(QString text) {
    return text.contains(QChar(0)) ? text.replace(QChar(0), QChar::ReplacementCharacter) : text;
}

namespace {

// The first element of that tag in a parsed fragment.
const GumboNode* firstElement(const GumboNode* root, GumboTag wanted) {
    // Walks depth first with its own stack, so deep nesting can't exhaust the call stack. Children
    // are pushed last to first, so the first is popped first and the search follows document
    // order.
    std::vector<const GumboNode*> pending{root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT) {
            continue;
        }
        if (node->v.element.tag == wanted) {
            return node;
        }
        for (unsigned i = node->v.element.children.length; i-- > 0;) {
            pending.push_back(static_cast<const GumboNode*>(node->v.element.children.data[i]));
        }
    }
    return nullptr;
}

// Owns gumbo's tree, and can't be copied because two owners would destroy it twice. The fragment
// given is usually a temporary, gone once the object is built, so gumbo's pointers to the original
// text must not be read later; the decoded text and attribute values are gumbo's own.
struct Parsed {
    explicit Parsed(const QByteArray& fragment)
        : output(gumbo_parse_with_options(&kGumboDefaultOptions, fragment.constData(),
                                          static_cast<std::size_t>(fragment.size()))) {}
    ~Parsed() { gumbo_destroy_output(&kGumboDefaultOptions, output); }
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;
    GumboOutput* output;
};

// The named references decoded here, each as it is ended by ";"; any other goes to gumbo.
struct Named {
    const char* name;
    const char* utf8;
};
// A name added here no longer reaches gumbo, so its bytes must be exactly what gumbo would give.
// Names are compared with their case.
const Named CommonNames[] = {
    {"amp", "&"},
    {"lt", "<"},
    {"gt", ">"},
    {"quot", "\""},
    {"apos", "'"},
    {"nbsp", "\xC2\xA0"},
    {"copy", "\xC2\xA9"},
    {"reg", "\xC2\xAE"},
    {"laquo", "\xC2\xAB"},
    {"raquo", "\xC2\xBB"},
    {"ndash", "\xE2\x80\x93"},
    {"mdash", "\xE2\x80\x94"},
    {"hellip", "\xE2\x80\xA6"},
    {"lsquo", "\xE2\x80\x98"},
    {"rsquo", "\xE2\x80\x99"},
    {"ldquo", "\xE2\x80\x9C"},
    {"rdquo", "\xE2\x80\x9D"},
    {"bdquo", "\xE2\x80\x9E"},
    {"times", "\xC3\x97"},
    {"middot", "\xC2\xB7"},
};

// The names that are references without their ";" too.
const char* const LegacyNames[] = {
    "AElig",  "AMP",    "Aacute", "Acirc",  "Agrave", "Aring",  "Atilde", "Auml",   "COPY",   "Ccedil", "ETH",
    "Eacute", "Ecirc",  "Egrave", "Euml",   "GT",     "Iacute", "Icirc",  "Igrave", "Iuml",   "LT",     "Ntilde",
    "Oacute", "Ocirc",  "Ograve", "Oslash", "Otilde", "Ouml",   "QUOT",   "REG",    "THORN",  "Uacute", "Ucirc",
    "Ugrave", "Uuml",   "Yacute", "aacute", "acirc",  "acute",  "aelig",  "agrave", "amp",    "aring",  "atilde",
    "auml",   "brvbar", "ccedil", "cedil",  "cent",   "copy",   "curren", "deg",    "divide", "eacute", "ecirc",
    "egrave", "eth",    "euml",   "frac12", "frac14", "frac34", "gt",     "iacute", "icirc",  "iexcl",  "igrave",
    "iquest", "iuml",   "laquo",  "lt",     "macr",   "micro",  "middot", "nbsp",   "not",    "ntilde", "oacute",
    "ocirc",  "ograve", "ordf",   "ordm",   "oslash", "otilde", "ouml",   "para",   "plusmn", "pound",  "quot",
    "raquo",  "reg",    "sect",   "shy",    "sup1",   "sup2",   "sup3",   "szlig",  "thorn",  "times",  "uacute",
    "ucirc",  "ugrave", "uml",    "uuml",   "yacute", "yen",    "yuml"};

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAsciiAlnum(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The -1 for any other character is what ends the digit loop in commonReference.
int hexValue(char c) {
    return isAsciiDigit(c) ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// A code point that a numeric reference gives as it is: no control, surrogate or noncharacter,
// which the browser replaces or reports.
bool isPlainCodePoint(char32_t c) {
    // The last test drops the two noncharacters that end each plane: 0x1FFFF & 0xFFFE is 0xFFFE.
    // Codes 0x80 to 0x9F are left to gumbo because HTML remaps them: &#150; is an en dash.
    return c == '\t' || c == '\n' || (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0xD800) ||
           (c >= 0xE000 && c < 0xFDD0) || (c > 0xFDEF && c <= 0x10FFFF && (c & 0xFFFE) != 0xFFFE);
}

void appendUtf8(char32_t c, QByteArray& out) {
    out += QString::fromUcs4(&c, 1).toUtf8();
}

// Decodes the reference at s[at] ("&") into out and returns past it; -1 when it is not one
// decoded here.
qsizetype commonReference(const char* s, qsizetype n, qsizetype at, QByteArray& out) {
    qsizetype j = at + 1;
    if (j < n && s[j] == '#') {
        const bool hex = j + 1 < n && (s[j + 1] == 'x' || s[j + 1] == 'X');
        j += hex ? 2 : 1;
        const qsizetype digits = j;
        char32_t code = 0;
        // Seven digits at most keep the sum within 28 bits, so it can't overflow. With an eighth
        // digit the loop stops short of the ";" and the reference goes to gumbo, as "&#00000065;"
        // does.
        for (int d; j < n && j - digits < 7 &&
                    (d = hex                  ? hexValue(s[j])
                         : isAsciiDigit(s[j]) ? s[j] - '0'
                                              : -1) >= 0;
             ++j) {
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(d);
        }
        // Covers "&#;" with no digits, a missing ";" and a code that HTML treats specially.
        // Nothing has been added to out by then.
        if (j == digits || j >= n || s[j] != ';' || !isPlainCodePoint(code)) {
            return -1;
        }
        appendUtf8(code, out);
        return j + 1;
    }
    // Takes up to 32 letters and digits; a longer name stops before its ";" and is handled as one
    // without it.
    while (j < n && isAsciiAlnum(s[j]) && j - at <= 32) {
        ++j;
    }
    const QByteArrayView name(s + at + 1, j - at - 1);
    if (j >= n || s[j] != ';') {
        // Without ";" only the old names are references, as long as one begins the letters.
        for (const char* legacy : LegacyNames) {
            // "&notit" begins with "not", which a browser decodes even here, so gumbo must split
            // it. In "AT&T" no old name begins "T", so the "&" is plain text and the caller copies
            // the letters after it.
            if (name.startsWith(legacy)) {
                return -1;
            }
        }
        out += '&';
        return at + 1;
    }
    for (const Named& common : CommonNames) {
        if (name == common.name) {
            out += common.utf8;
            return j + 1;
        }
    }
    return -1;
}

// The run decoded by gumbo, as the text of an element.
QByteArray gumboTextDecoded(QByteArrayView utf8) {
    // Expects a run without markup: only the direct text children of the wrapping element are
    // collected, so text inside a nested element would be lost.
    const Parsed parsed(QByteArray("<b>") + QByteArray(utf8.data(), utf8.size()) + "</b>");
    QByteArray out;
    if (const GumboNode* b = firstElement(parsed.output->root, GUMBO_TAG_B)) {
        for (unsigned i = 0; i < b->v.element.children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(b->v.element.children.data[i]);
            // Gumbo gives text made only of white space a node type of its own; without the second
            // test such a run would come out empty.
            if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
                out += child->v.text.text;
            }
        }
    }
    return out;
}

} // namespace

QString attributeValue(QByteArrayView raw, QStringDecoder* decoder) {
    // NULs are replaced before the value goes into gumbo, whose results are read back as C strings
    // that a NUL would cut short.
    QString decoded = nulAsReplacement(decoder ? decoder->decode(raw) : QString::fromUtf8(raw));
    if (!decoded.contains(QLatin1Char('&'))) {
        return decoded;
    }
    const QByteArray bytes = decoded.toUtf8();
    // Picks a quote that the value doesn't contain, or the wrapper would end early: a value
    // holding " is wrapped in '. When it holds both, it is returned with its references as
    // written.
    const char quote = !bytes.contains('"') ? '"' : !bytes.contains('\'') ? '\'' : '\0';
    if (!quote) {
        return decoded;
    }
    // Parsed as an attribute, not as text, because the rules differ: "&copy=1" stays as it is in
    // an attribute but becomes "©=1" in text. "a&amp;b" becomes <a v="a&amp;b"> and is read back
    // as "a&b".
    const Parsed parsed(QByteArray("<a v=") + quote + bytes + quote + '>');
    if (const GumboNode* a = firstElement(parsed.output->root, GUMBO_TAG_A)) {
        if (const GumboAttribute* v = gumbo_get_attribute(&a->v.element.attributes, "v")) {
            decoded = QString::fromUtf8(v->value);
        }
    }
    return decoded;
}

QByteArray textDecoded(QByteArrayView utf8) {
    const char* s = utf8.data();
    const qsizetype n = utf8.size();
    QByteArray out;
    out.reserve(n);
    for (qsizetype i = 0; i < n;) {
        // The loop condition keeps n - i above zero here, and each pass moves i past at least the
        // "&" it found.
        const char* amp = static_cast<const char*>(std::memchr(s + i, '&', static_cast<std::size_t>(n - i)));
        const qsizetype at = amp ? amp - s : n;
        for (; i < at; ++i) {
            if (s[i] != '\0') {
                out += s[i];
            }
        }
        if (at >= n) {
            break;
        }
        // An "&" before a space, another sign or the end can't begin a reference, as in "Q & A".
        if (at + 1 >= n || (!isAsciiAlnum(s[at + 1]) && s[at + 1] != '#')) {
            out += '&';
            i = at + 1;
            continue;
        }
        const qsizetype past = commonReference(s, n, at, out);
        if (past < 0) {
            // What out holds so far is dropped and the run is decoded from its start, so no part
            // is decoded twice.
            return gumboTextDecoded(utf8);
        }
        i = past;
    }
    return out;
}

} // namespace velnor
