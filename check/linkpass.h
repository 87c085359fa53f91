#pragma once

#include "check/coursecheck.h"
#include "check/pagescan.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <map>
#include <vector>

namespace velnor {

struct CheckContext;

// A link to a program, judged again with each programs folder once the routes are known.
struct ProgramLink {
    std::size_t link;              // into the report's links
    int page;                      // into the pages
    std::vector<QByteArray> paths; // per programs folder, below the course folder
    std::vector<bool> exists;      // per programs folder
};

// The links pass: every link a student can follow, through the program's own link rules: what it
// does, and that what it opens is there. Links to programs and search words are kept for their
// own passes, which need every page read first.
class LinkPass {
public:
    explicit LinkPass(CheckContext& check) : m_check(check) {}

    // The links of page p, resolved against its base address.
    void checkPage(int p, const PageScan& scan, const QUrl& pageUrl, const QUrl& base);

    const std::vector<ProgramLink>& programLinks() const { return m_programLinks; }
    // By word, the report's links that search for it.
    const std::map<QByteArray, std::vector<std::size_t>>& searchWords() const { return m_searchWords; }

private:
    void checkLink(int p, const QString& current, const PageLink& link, const QUrl& target);
    CheckedLink::Outcome checkOpened(int p, const PageLink& link, const QString& shown, const QUrl& target,
                                     QByteArray& opened);

    CheckContext& m_check;
    std::vector<ProgramLink> m_programLinks;
    std::map<QByteArray, std::vector<std::size_t>> m_searchWords;
};

} // namespace velnor
