#pragma once

#include "links/linkrules.h"

#include <QByteArray>
#include <QString>

namespace velnor {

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

    // Asks the rules about a navigation in a course.
    static RuleOutcome of(const Navigation& navigation, const Course& course);
};

} // namespace velnor
