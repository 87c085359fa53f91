// A page's shown text on any bytes: valid UTF-8 with its white space as single spaces, none at
// either end; and for text without markup, its named character references decoded exactly as
// gumbo, the browser's parser, decodes them in an element's text.

#include "fuzz/fuzzcheck.h"
#include "search/pagetext.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <gumbo.h>

using velnor::fuzz::check;

namespace {

bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// White space runs (a no-break space too) as one space, none at either end.
QByteArray collapsed(const QByteArray& text) {
    QByteArray out;
    bool space = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isWhite(text[i]) || (text[i] == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0')) {
            i += isWhite(text[i]) ? 0 : 1;
            space = !out.isEmpty();
            continue;
        }
        if (space) {
            out += ' ';
            space = false;
        }
        out += text[i];
    }
    return out;
}

// The text of <b>text</b> as gumbo reads it.
QByteArray gumboText(const QByteArray& text) {
    const QByteArray fragment = "<b>" + text + "</b>";
    GumboOutput* output = gumbo_parse(fragment.constData());
    QByteArray out;
    const GumboNode* body = static_cast<const GumboNode*>(output->root->v.element.children.data[1]);
    const GumboNode* b = static_cast<const GumboNode*>(body->v.element.children.data[0]);
    for (unsigned i = 0; i < b->v.element.children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(b->v.element.children.data[i]);
        out += child->v.text.text;
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray page(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray text = velnor::pageShownText(page);
    check(text.isValidUtf8(), "the shown text is UTF-8");
    check(collapsed(text) == text, "the shown text has single spaces, none at either end");
    // Numeric references are the standard's, not gumbo's: it wraps values past 32 bits. Gumbo
    // also reads control characters and noncharacters as U+FFFD, which the browser keeps.
    if (page.isValidUtf8() && !page.contains('<') && !page.contains('\0') && !page.contains("&#") &&
        !page.startsWith("\xEF\xBB\xBF")) {
        const QByteArray gumbo = gumboText(page);
        if (!gumbo.contains("\xEF\xBF\xBD") || page.contains("\xEF\xBF\xBD")) {
            check(text == collapsed(gumbo), "character references decoded as gumbo decodes them");
        }
    }
    return 0;
}
