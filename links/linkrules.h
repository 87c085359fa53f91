#pragma once

#include "core/course.h"
#include "links/linkdecision.h"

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
    // For the student's navigations: the URL of the document they acted in (the page, or the frame
    // inside it), which decides whether a course page or a stranger asked. Unused for the others.
    QString initiator;
};

// The rules that decide every navigation of the browser before it happens: program links, search
// links, links that lead nowhere useful, Internet links. All four rules run, in their order, none
// ending early; each adds its effects to the decision. Nothing is done here: the caller carries the
// decision out. The queries are asked lazily, where their answer is needed (the real path only
// for a local file inside the course folder by its name, the connection only for an Internet link
// that is no search link).
//
// Two mends stand before the four rules. A local file outside the course folder is no part of
// the course, by its name or, through a symbolic link, by its real path: it is stopped, without
// a word. A program link or a search link is stopped, without a word, unless the program or the
// student in a course page asked for it: a page that follows it by itself (NavigationCause::Page),
// or a stranger's page (one from outside the course, or a frame of one inside a course page)
// whatever the cause, can start no program or search and show no box. An Internet link without a
// connection gets its box only when the program or the student asked: a page's own frames, timers
// and redirects are stopped without a word. For a local file inside the course folder the
// rules test the part of its URL below that folder (CourseUrl::subject), so where the course
// lives changes nothing; any other URL is tested whole. Programs are looked for in the course's
// programs folder as it stands now.
LinkDecision decideNavigation(const Navigation& navigation, const Course& course, LinkQueries& queries);

// The bytes of the part of text after its first "=" (the whole text without "="), with URL
// escapes decoded into bytes, whatever they are (%FF gives the byte FF); "+" stays "+", since
// course pages link words like C++.
QByteArray GetParamValue(const QString& text);

} // namespace velnor
