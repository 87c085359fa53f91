#pragma once

#include "check/coursecheck.h"
#include "check/courseroutes.h"
#include "check/ruleoutcome.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velnor {

// What the passes of one check share: the course, its pages and routes, the rules' answers, and the
// report they add their findings to.
struct CheckContext {
    CheckContext(QByteArray courseRoot, CheckOptions checkOptions, CheckReport& checkReport);

    const QByteArray root;
    const QByteArray rootSlash;
    const CheckOptions options;
    CheckReport& report;
    QStringList folders;        // the programs folders as Course::ProgramsFolder holds them, the start's first
    const QString courseFolder; // as the program holds it when started there
    std::vector<QByteArray> pages;
    QHash<QByteArray, int> pageIndex;
    std::vector<bool> readable; // per page: false when it could not be read
    std::optional<CourseRoutes> routes;

    void add(const QByteArray& file, int line, int column, Finding::Kind kind, const QString& text);
    // The rules' decision for a navigation with one of the programs folders.
    RuleOutcome ask(const Navigation& navigation, int folder);
    // A path below the course folder, as the file system names it.
    QByteArray belowCourse(const QString& path) const;

private:
    CheckerQueries m_queries;
};

// A menu section's caption as a finding names it.
QString captionOf(int section);

// A section's programs folder as Course::ProgramsFolder holds it.
QString programsFolderOf(int section);

} // namespace velnor
