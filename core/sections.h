#pragma once

#include <QString>

namespace velnor {

// A section item of the menu: what its click sets and which start page it loads. The
// window's handlers and the course checker both read this one table.
struct MenuSection {
    const char* caption;        // the item's caption
    const char* programsFolder; // "/progs/" or "/qz417/"; nullptr: the item keeps the last one
    const char* pagesFolder;    // "/info/" or "/qz417/"
    const char* startPage;      // below the pages folder
};

enum class Section { Home, Contents, ReferC, Books, Search, Arhiva };

// The six section items, top to bottom, indexed by Section.
extern const MenuSection MenuSections[6];

inline const MenuSection& menuSection(Section section) {
    return MenuSections[static_cast<int>(section)];
}

// The address of a section's start page in the course at baseFolder, as the browser is given it.
QString startPageUrl(const MenuSection& section, const QString& baseFolder);

} // namespace velnor
