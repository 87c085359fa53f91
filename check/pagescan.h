#pragma once

#include "search/pagecharset.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace velnor {

// One place in a page from which the student can navigate: an a or area link, a form's
// action, or a frame's or iframe's source.
struct PageLink {
    enum class Kind : unsigned char { Link, Form, Frame };
    Kind kind = Kind::Link;
    QByteArray tag;       // "a", "area", "form", "frame", "iframe"
    QString value;        // the attribute's value, character references decoded
    bool hasValue = true; // false for a form without action: it is sent to its own page
    int line = 0;         // 1-based, of the value's first character (the tag's for a form without action)
    int column = 0;       // 1-based, in characters
    // Forms: sent with GET, the fields' names and values that a submission puts in the query.
    bool formGet = true;
    QString formQuery;
};

// A place in a page: 1-based line, and column in characters.
struct PagePlace {
    int line = 0;
    int column = 0;
};

// A file that the browser loads by itself to show a page or a style sheet: a picture, a style
// sheet, a script, a font, a sound or film.
struct PageResource {
    QByteArray what;         // how it is asked for, as a finding names it: "<img src>", "url()", "@import"
    QString value;           // the address as written, escapes and character references decoded
    int line = 0;            // of the address's first character
    int column = 0;          // in characters
    bool styleSheet = false; // a style sheet, whose own url() and @import load more
};

// A page's links in page order, each kept as its value's raw bytes and its place: a minified
// page holds hundreds of thousands of links, and all of them decoded at once would take several
// times the page's own memory. A link is decoded when it is read, one at a time.
class PageLinks {
public:
    std::size_t size() const { return m_links.size(); }
    bool empty() const { return m_links.empty(); }

    // Calls visit with each link in page order. The link it gets lives only for that call.
    void forEach(const std::function<void(const PageLink&)>& visit) const;

private:
    friend class PageScanner;

    struct Kept {
        qsizetype at = 0; // in the page: the value's first byte, or the tag's for a form without action
        int length = 0;   // of the value's raw bytes, which follow the previous link's in m_values
        int line = 0;
        int column = 0;
        PageLink::Kind kind = PageLink::Kind::Link;
        unsigned char tag = 0; // into the tag names that links have
        bool hasValue = true;
    };
    // A form's method and query: one per Form link, in the same order.
    struct Form {
        bool get = true;
        QString query;
    };

    std::deque<Kept> m_links; // a deque grows without moving, so never holds two copies at once
    QByteArray m_values;      // every link's value, raw, one after the other
    std::vector<Form> m_forms;
    QByteArray m_encoding; // the page's, in which the values are decoded
};

// What the checker needs of a page: where its links go, what it loads, how its text is declared,
// and what it asks of Velnor that Velnor does not give.
struct PageScan {
    PageLinks links;
    std::vector<PageResource> resources;
    std::vector<PagePlace> fileInputs; // each <input type="file">: the type's value
    QString baseHref;                  // the first base element's href; empty when none
    bool declaresCharset = false;      // a byte order mark, or where the browser seeks it a meta charset or http-equiv
                                       // Content-Type with charset=
    QByteArray encoding;  // what the text is read in: its byte order mark's ("UTF-8", "UTF-16LE", "UTF-16BE"),
                          // the declared charset, "UTF-8" when it is valid UTF-8, else windows-1250
    int nonAsciiLine = 0; // where the first byte above 0x7F is; 0 when there is none
    int nonAsciiColumn = 0;
    // A page that declares no charset where the browser seeks it: its first meta charset past that,
    // which the browser ignores; line 0 when there is none.
    PagePlace lateCharset;
};

// Reads a page with the search's PageTokenizer, as the browser's HTML tokenizer does (raw text of scripts, styles and
// textareas, comments, what noscript and template hold, character references and unquoted
// values, a NUL read as U+FFFD), in one pass and in time and memory linear in its size, and lists
// its links and resources in page order. Its encoding is the browser's: a byte order mark (UTF-8,
// UTF-16LE, UTF-16BE) whatever the page declares; else the first meta charset of a known encoding
// in the head or the first 1,024 bytes (a tag that a head cannot hold, past them, ends the
// search); else UTF-8 when the page is valid UTF-8, else windows-1250. Lines end at LF, CR LF or
// a lone CR, as editors and the browser count them; columns count characters, a byte order mark
// none.
PageScan scanPage(const QByteArray& bytes);

// The url() and @import addresses of a style sheet, with their places in it; a UTF-16 one is read
// by its byte order mark.
std::vector<PageResource> scanStyleSheet(const QByteArray& bytes);

} // namespace velnor
