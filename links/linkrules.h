#pragma once

#include "links/linkhost.h"

#include <QByteArray>
#include <QString>

namespace velnor {

// Who made a navigation happen.
enum class NavigationCause {
    Student, // the student: a link clicked or followed by key, a form sent
    Program, // the program's own loads (NavigateTo)
    Page,    // a page by itself: a frame's source, a script, a timer, a redirect or refresh
};

// One navigation as the rules see it.
struct Navigation {
    // The URL about to be loaded, as the browser reports it (fully encoded).
    QString target;
    // The page shown when the event began; empty before the first page.
    QString current;
    NavigationCause cause = NavigationCause::Student;
};

// The rules that decide every navigation of the browser before it happens: program links,
// search links, links that lead nowhere useful, Internet links. They know nothing of widgets and
// act on the window through a LinkHost only.
//
// Two mends stand before the four rules. A local file outside the course folder is no part of
// the course: it is stopped, without a word. A program link or a search link that a page follows
// by itself (NavigationCause::Page) is stopped, without a word, so that no page can start
// programs or searches, or show boxes, on its own. For a local file inside the course folder the
// rules test the part of its URL below that folder (CourseUrl::subject), so where the course
// lives changes nothing; any other URL is tested whole.
class LinkRules {
public:
    // courseFolder: where the course lives, as BaseFolder holds it; programs are looked for in
    // courseFolder + ProgramsFolder, ProgramsFolder read as it stands at each event.
    LinkRules(LinkHost& host, QString courseFolder) : m_host(host), m_courseFolder(std::move(courseFolder)) {}

    // Runs the rules on one navigation, in order, none ending early. Sets cancel to true to stop
    // the navigation; never sets it to false.
    void beforeNavigate(const Navigation& navigation, bool& cancel);

private:
    void programLinkRule(const QString& target, const QString& currentUrl);
    void searchLinkRule(const QString& target, bool& cancel);
    static void blockRule(const QString& target, bool& cancel);
    void internetRule(const QString& target, bool& cancel);

    LinkHost& m_host;
    QString m_courseFolder;
};

// The bytes of the part of text after its first "=" (the whole text without "="), with URL
// escapes decoded into bytes, whatever they are (%FF gives the byte FF); "+" stays "+", since
// course pages link words like C++.
QByteArray GetParamValue(const QString& text);

} // namespace velnor
