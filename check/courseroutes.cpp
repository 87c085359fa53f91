#include "check/courseroutes.h"

#include "core/sections.h"

#include <algorithm>
#include <deque>

namespace velnor {

namespace {

int folderIndex(const QStringList& folders, const char* folder) {
    return folder ? static_cast<int>(folders.indexOf(QString::fromLatin1(folder))) : -1;
}

} // namespace

CourseRoutes::CourseRoutes(int pageCount, QStringList folders, int initialFolder)
    : m_folders(std::move(folders)), m_initialFolder(initialFolder), m_links(static_cast<std::size_t>(pageCount)) {}

std::vector<int> CourseRoutes::menuClicks(int section, int folder) const {
    const int sets = folderIndex(m_folders, MenuSections[section].programsFolder);
    if (sets >= 0) {
        return sets == folder ? std::vector<int>{section} : std::vector<int>{};
    }
    if (folder == m_initialFolder) {
        return {section};
    }
    // An item that keeps the folder: first the item that sets it.
    for (int other = 0; other < static_cast<int>(std::size(MenuSections)); ++other) {
        if (folderIndex(m_folders, MenuSections[other].programsFolder) == folder) {
            return {other, section};
        }
    }
    return {};
}

void CourseRoutes::run() {
    const int folderCount = static_cast<int>(m_folders.size());
    m_from.assign(m_links.size() * static_cast<std::size_t>(folderCount), -1);
    std::deque<int> pending;
    for (int section = 0; section < static_cast<int>(m_startPages.size()); ++section) {
        const int page = m_startPages[static_cast<std::size_t>(section)];
        for (int folder = 0; page >= 0 && folder < folderCount; ++folder) {
            const int start = node(page, folder);
            if (m_from[static_cast<std::size_t>(start)] == -1 && !menuClicks(section, folder).empty()) {
                m_from[static_cast<std::size_t>(start)] = -2 - section;
                pending.push_back(start);
            }
        }
    }
    // Breadth first, so that each route is a shortest one.
    while (!pending.empty()) {
        const int at = pending.front();
        pending.pop_front();
        const int folder = at % folderCount;
        for (const int to : m_links[static_cast<std::size_t>(at / folderCount)]) {
            const int next = node(to, folder);
            if (m_from[static_cast<std::size_t>(next)] == -1) {
                m_from[static_cast<std::size_t>(next)] = at;
                pending.push_back(next);
            }
        }
    }
}

unsigned CourseRoutes::foldersOf(int page) const {
    unsigned bits = 0;
    for (int folder = 0; folder < static_cast<int>(m_folders.size()); ++folder) {
        if (m_from[static_cast<std::size_t>(node(page, folder))] != -1) {
            bits |= 1u << folder;
        }
    }
    return bits;
}

std::vector<CourseRoutes::Step> CourseRoutes::route(int page, int folder) const {
    std::vector<Step> steps;
    int at = node(page, folder);
    if (m_from[static_cast<std::size_t>(at)] == -1) {
        return steps;
    }
    const int folderCount = static_cast<int>(m_folders.size());
    for (;;) {
        steps.push_back({-1, at / folderCount});
        const int from = m_from[static_cast<std::size_t>(at)];
        if (from <= -2) {
            const std::vector<int> clicks = menuClicks(-2 - from, folder);
            for (auto click = clicks.rbegin(); click != clicks.rend(); ++click) {
                steps.push_back({*click, -1});
            }
            break;
        }
        at = from;
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

} // namespace velnor
