#pragma once

#include <QByteArray>

namespace velnor {

// A page's text as a reader sees it, in UTF-8, from the page's raw bytes: read in the encoding the
// browser reads it in (pageEncoding), tags, comments, scripts, styles, the title, what templates and
// noscript hold and attribute values left out, character references decoded as the browser decodes
// them, and every run of white space (a no-break space too) as one space, none at either end. A tag
// that begins a line or stands for a box of its own (p, br, td, img, ...) parts the words beside it
// as a space does; any other joins them ("std::<span>vector" reads "std::vector"). One pass, in
// time linear in the page's size.
QByteArray pageShownText(const QByteArray& pageBytes);

} // namespace velnor
