#pragma once

#include "links/linkrules.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace velnor {

// The rules' questions answered from the course folder as it is, and no Internet connection, so
// that an Internet link shows itself. Each path is asked of the file system once: a course's
// pages link the same files many times, and the check changes none of them.
class CheckerQueries final : public LinkQueries {
public:
    bool fileExists(const QString& path) override;
    bool isInternetConnected() override { return false; }
    bool isInsideByRealPath(const QString& path, const QString& folder) override;

private:
    QHash<QString, bool> m_exists;
    QHash<QString, bool> m_inside; // by path and folder
};

// What the link rules decide for one navigation, as the checker reads it. The checker answers the
// rules' questions from the course folder as it is, and says there is no Internet connection, so
// that an Internet link shows itself.
struct RuleOutcome {
    bool cancel = false;
    bool programRule = false;    // the program-link rule ran: a program starts, or the missing-program box
    bool programStarted = false; // it found the program file
    QString programPath;         // the path that the rule looked at
    bool searched = false;
    QByteArray searchWord;
    bool internetRefused = false; // the Internet rule refused it, with its box
    bool editRule = false;        // an "Editeaza si ruleaza" link: it opens sourcePath, or says why not
    QString sourcePath;
    QString sourceWhy; // empty when the source opens

    // Asks the rules about a navigation in a course.
    static RuleOutcome of(const Navigation& navigation, const Course& course, CheckerQueries& queries);
};

} // namespace velnor
