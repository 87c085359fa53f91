#pragma once

#include "check/finding.h"
#include "check/pagescan.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace velnor {

// What a link does when the student follows it, as the link rules decide.
struct CheckedLink {
    enum class Outcome {
        Page,     // a page of the course opens
        File,     // another file opens (a document, a page the checker does not read)
        Program,  // the program-link rule runs
        Search,   // the search runs
        Edit,     // a course source opens in the viewer, to be changed and run ("Editeaza si ruleaza")
        Internet, // an Internet address
        Stopped,  // stopped without a word
        Missing,  // the file it opens does not exist
        Outside,  // a local file outside the course folder
    };

    QByteArray page; // below the course folder
    int line = 0;
    int column = 0;
    PageLink::Kind kind = PageLink::Kind::Link;
    QString url; // resolved, as the link rules see it
    Outcome outcome = Outcome::Stopped;
    QByteArray target;      // Page, File, Missing: the file below the course folder
    QString program;        // Program: the name that the rule looks for
    unsigned possible = 0;  // Program: bit per programs folder the page can be shown with
    unsigned startable = 0; // Program: bit per programs folder that holds it as an executable file
};

struct CheckOptions {
    bool routes = false;   // each link that shows the missing-program message after some route
    bool internet = false; // each Internet link and resource
    bool keepLinks = true; // every link in the report; off, only those to programs and searches
};

struct CheckReport {
    bool readable = true;          // false: the course folder itself cannot be read
    QString folderProblem;         // why, when it cannot
    int pages = 0;                 // pages read
    std::vector<Finding> findings; // by file, line and column; notes about the whole course last
    std::vector<CheckedLink> links;
    std::size_t linkCount = 0;     // every link judged, kept in links or not
    std::size_t resourceCount = 0; // pictures, style sheets, scripts... that pages and style sheets load
    QStringList programsFolders;   // the folders that the bits of a CheckedLink name, e.g. "progs"

    int count(Finding::Kind kind) const;
};

// Checks a course folder exactly as the program treats it: every page read, every link a
// student can follow judged by the program's own link rules, the search run for real.
class CourseCheck {
public:
    // folder: the course folder as the file system names it (raw bytes, relative or absolute).
    CourseCheck(QByteArray folder, CheckOptions options);

    CheckReport run();

private:
    QByteArray m_folder;
    CheckOptions m_options;
};

} // namespace velnor
