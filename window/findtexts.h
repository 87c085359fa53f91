#pragma once

#include <QString>

namespace velnor {

// The find bar's count texts.

// What the find bar says of `total` occurrences with the `current` one (counted from 1) shown:
// "3 din 12", or "Nu a fost gasit" when there is none.
QString findCountText(int current, int total);

// What it says when a page or file opened from a search hit does not show the word: the search
// found it in the file's bytes (a tag, an attribute), not in the text on screen.
QString notInShownText();

} // namespace velnor
