// A page's text as a reader sees it, for the search that matches what pages show.

#include "search/pagetext.h"

#include <gtest/gtest.h>

using namespace velnor;

namespace {

// One row of a table: a page's raw bytes and the text expected from them. The name only labels a
// failure.
struct Case {
    const char* name;
    // Bytes in whatever encoding the row is about. Rows with a NUL inside pass a length, since a
    // QByteArray made from a plain literal stops at the first NUL.
    QByteArray page;
    QByteArray text; // UTF-8
};

void expectTexts(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run shows each
        // failing row.
        EXPECT_EQ(pageShownText(c.page), c.text) << c.name;
    }
}

} // namespace

// An inline tag leaves no space behind, so std:: and vector read as one word. In scriptEscapes the
// first closing tag ends only the inner script, so y is still script and not shown. A less-than
// sign before a digit or a space opens no tag and stays as text. CDATA inside svg is shown, but
// its references are not decoded.
TEST(PageText, markupLeftOut_wordsSplitByTagsJoined) {
    expectTexts({
        {"splitByMarkup", "<p>Vezi std::<span class=\"me2\">vector</span>.</p>", "Vezi std::vector."},
        {"searchLinkAddress", "<a href=\"xsearch?printf\">Cauta</a> in curs", "Cauta in curs"},
        {"attributeValues", "<img alt=\"poza\" title=\"titlu\">x<input value=\"buton\">", "x"},
        {"comment", "a<!-- printf -->b<!--->c", "abc"},
        {"script", "a<script>var s = '</p>printf';</script>b", "ab"},
        {"scriptEscapes", "a<script><!--<script>x</script>y--></script>b", "ab"},
        {"style", "a<style>p{color:red}</style>b", "ab"},
        {"titleAndHead", "<html><head><title>Titlu</title><meta charset=\"utf-8\"></head><body>corp</body>", "corp"},
        {"noscriptAndTemplate", "a<noscript>fara</noscript><template>sablon<b>x</b></template>b", "ab"},
        {"textareaShown", "<textarea>&lt;scris&gt;</textarea>", "<scris>"},
        {"lessThanInText", "a < b si 1<2", "a < b si 1<2"},
        {"processingAndBogus", "a<?xml x?>b<!DOCTYPE html>c</ x>d", "abcd"},
        {"tagCutByTheEnd", "inainte<a href=\"x", "inainte"},
        {"svgText", "<svg><text>in svg</text><![CDATA[a&lt;b]]></svg>", "in svga&lt;b"},
        {"nul", QByteArray("a\0b", 3), "ab"},
    });
}

// Old names such as copy and eacute work without a semicolon, even with a letter right after.
// Zero, surrogates and numbers past 0x10FFFF become U+FFFD. Numbers 128 to 159 go through
// windows-1252, so 128 gives the euro sign, while 0x81 has no character there and stays U+0081.
TEST(PageText, characterReferences_decodedAsTheBrowserDoes) {
    expectTexts({
        {"common", "&lt;a&gt; &amp; &quot;&apos; &#x41;&#66;&#X43;", "<a> & \"' ABC"},
        {"named", "&copy; &ndash; &hellip; &notin; &Scaron;",
         "\xC2\xA9 \xE2\x80\x93 \xE2\x80\xA6 \xE2\x88\x89 \xC5\xA0"},
        {"withoutSemicolon", "&copy 2027 &eacutex &amp", "\xC2\xA9 2027 \xC3\xA9x &"},
        {"notReferences", "AT&T &x; &#; &#xZ; a && b &", "AT&T &x; &#; &#xZ; a && b &"},
        {"numericReplaced", "&#0;&#x110000;&#xD800;&#x41cccccccc;|&#128;&#x9f;&#x81;",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD|\xE2\x82\xAC\xC5\xB8\xC2\x81"},
        {"numericWithoutSemicolon", "&#65x &#x42", "Ax B"},
        {"ampInAddress", "<a href=\"x?a=1&amp;b=2\">y</a>", "y"},
    });
}

// A no-break space counts as white space here, and a run at either end of the page is dropped. In
// nulThenSpaces the NUL vanishes first, so the spaces around it form a single run.
TEST(PageText, whiteSpaceRuns_oneSpace_tagsThatBreakPartWords) {
    expectTexts({
        {"runs", " \t a \r\n\n  b&nbsp;&nbsp;c\f", "a b c"},
        // The bytes before a run's first reference or NUL go as they are, the rest decoded.
        {"plainThenDecoded", "a \xC2\xA0 b&lt;c\xC2\xA0&nbsp;d", "a b<c d"},
        {"nulThenSpaces",
         QByteArray("a \0 \xC2\xA0"
                    "b",
                    7),
         "a b"},
        {"referencedSpaces", "a&#32;&#10;&#9;b", "a b"},
        {"blocks", "unu<br>doi</p><p>trei<td>patru<div>cinci</div>sase<li>sapte",
         "unu doi trei patru cinci sase sapte"},
        {"inline", "un<b>u</b><i>d</i>oi", "unudoi"},
        {"onlyMarkup", "<p> </p> <br> ", ""},
    });
}

// Without a declaration, valid UTF-8 is read as such and other bytes as windows-1250, where 0xBA
// is U+015F.
TEST(PageText, encodings_asTheBrowserReadsThem_utf8Out) {
    const QByteArray sTcomma = "\xC8\x99\xC8\x9B"; // U+0219 U+021B in UTF-8
    expectTexts({
        {"utf8", "<p>" + sTcomma + "</p>", sTcomma},
        {"utf8ByteOrderMark", "\xEF\xBB\xBF<p>ab</p>", "ab"},
        {"undeclaredWindows1250", "<p>\xBA\xFE\xE2</p>", "\xC5\x9F\xC5\xA3\xC3\xA2"},
        {"declaredWindows1250", "<meta charset=\"windows-1250\"><p>\xBA\xFE</p>", "\xC5\x9F\xC5\xA3"},
        {"declaredLatin2", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-2\">\xBA",
         "\xC5\x9F"},
        {"declaredUtf8WithBadByte",
         "<meta charset=\"utf-8\">a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"utf16le", QByteArray("\xFF\xFE<\0p\0>\0\x19\x02", 10), "\xC8\x99"},
        // Each byte two in UTF-8: the text outgrows the room made for the page's size.
        {"textLongerThanThePage", QByteArray(300, '\xBA'), QByteArray("\xC5\x9F").repeated(300)},
    });
}
