#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace velnor {

// One place in a page from which the student can navigate: an a or area link, a form's
// action, or a frame's or iframe's source.
struct PageLink {
    enum class Kind { Link, Form, Frame };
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

// What the checker needs of a page: where its links go, how its text is declared, and what it
// asks of Velnor that Velnor does not give.
struct PageScan {
    std::vector<PageLink> links;
    std::vector<PagePlace> fileInputs; // each <input type="file">: the type's value
    QString baseHref;                  // the first base element's href; empty when none
    bool declaresCharset = false;      // meta charset, meta http-equiv Content-Type with charset=, or a byte order mark
    bool readAsUtf8 = true;            // valid UTF-8 (or declared so); else read byte per character, as Latin-1
    int nonAsciiLine = 0;              // where the first byte above 0x7F is; 0 when there is none
    int nonAsciiColumn = 0;
};

// Reads a page as the browser's HTML parser does (Debian's gumbo, an HTML5 parser: raw text
// of scripts and styles, comments, character references and unquoted values are the
// browser's own), and lists its links in document order.
PageScan scanPage(const QByteArray& bytes);

} // namespace velnor
