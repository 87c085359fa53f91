#pragma once

#include "browser/linkhost.h"

#include <QString>

namespace velnor {

// The four rules that decide every navigation of the browser before it happens:
// program links, search links, links that lead nowhere useful, Internet links.
// They know nothing of widgets and act on the window through a LinkHost only.
class LinkRules {
public:
    explicit LinkRules(LinkHost& host) : m_host(host) {}

    // Runs all four rules on targetUrl, in order, none ending early. currentUrl is the
    // page shown when the event began. BaseFolder and ProgramsFolder are read as they
    // stand now. Sets cancel to true to stop the navigation; never sets it to false.
    void beforeNavigate(const QString& targetUrl, const QString& currentUrl, bool& cancel);

private:
    void programLinkRule(const QString& targetUrl, const QString& currentUrl);
    void searchLinkRule(const QString& targetUrl, bool& cancel);
    static void blockRule(const QString& targetUrl, bool& cancel);
    void internetRule(const QString& targetUrl, bool& cancel);

    LinkHost& m_host;
};

// The part of text after its first "=" (the whole text without "="), with URL
// escapes decoded as UTF-8; "+" stays "+", since course pages link words like C++.
QString GetParamValue(const QString& text);

} // namespace velnor
