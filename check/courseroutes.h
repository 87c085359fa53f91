#pragma once

#include <QStringList>
#include <vector>

namespace velnor {

// Which programs folders a page can be shown with. The menu sets the folder ("Tutorial" the
// tutorial's, "Arhiva QZ-417" the archive's; the other items keep the last one) and links keep
// it, so a page has every folder that some route of menu clicks and links brings to it.
class CourseRoutes {
public:
    // A route's step: a menu item (an index into MenuSections) or a page.
    struct Step {
        int section = -1;
        int page = -1;
    };

    // folders: the programs folders that the menu can set, as ProgramsFolder holds them;
    // initialFolder: the one that holds at start.
    CourseRoutes(int pageCount, QStringList folders, int initialFolder);

    const QStringList& folders() const { return m_folders; }

    // The start page of each section of MenuSections; -1 where it is missing.
    void setStartPages(std::vector<int> startPages) { m_startPages = std::move(startPages); }
    // A link from one page to another that the student can follow.
    void addLink(int from, int to) { m_links[static_cast<std::size_t>(from)].push_back(to); }

    // Works out every page's folders and a shortest route to each.
    void run();

    // Bit f set: the page can be shown with folder f.
    unsigned foldersOf(int page) const;
    // A shortest route from the menu to the page shown with folder f; empty when there is none.
    std::vector<Step> route(int page, int folder) const;

private:
    int node(int page, int folder) const { return page * static_cast<int>(m_folders.size()) + folder; }
    // The menu clicks that bring a section's start page up with folder f; empty when none does.
    std::vector<int> menuClicks(int section, int folder) const;

    QStringList m_folders;
    int m_initialFolder;
    std::vector<int> m_startPages;
    std::vector<std::vector<int>> m_links;
    // Per node: the node it was reached from; -1 not reached; -2 - section for a start page.
    std::vector<int> m_from;
};

} // namespace velnor
