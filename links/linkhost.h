#pragma once

#include <QByteArray>
#include <QString>

namespace velnor {

// What the link rules may ask of and do to the window, and nothing more. The two
// queries are answered at once; the effects come in the order the rules decide them,
// and a window may run them at once or right after the before-navigation event
// returns, in the same order: the rules' cancel decision does not depend on them.
class LinkHost {
public:
    virtual ~LinkHost() = default;

    // Paths keep the file system's bytes as pathFromBytes keeps them.
    // Query: true for an existing regular file; false for a folder or nothing.
    virtual bool fileExists(const QString& path) = 0;
    // Query: true when an active network connection can reach the Internet.
    virtual bool isInternetConnected() = 0;

    // Starts the program file detached in workingFolder; its outcome is not examined.
    virtual void startProgram(const QString& path, const QString& workingFolder) = 0;
    // The window stops staying above other windows, for the rest of the run.
    virtual void leaveStayOnTop() = 0;
    // A modal box captioned "Velnor", no icon, one OK button.
    virtual void showMessage(const QString& text) = 0;
    // NavigateTo.
    virtual void navigate(const QString& url) = 0;
    // The word into eSearchedWorld, then btnSearchClick, which runs the whole search for the
    // word's bytes (which need not be UTF-8).
    virtual void runSearch(const QByteArray& word) = 0;
    // pXSearch becomes visible.
    virtual void showSearchPanel() = 0;

protected:
    LinkHost() = default;
    LinkHost(const LinkHost&) = default;
    LinkHost& operator=(const LinkHost&) = default;
};

} // namespace velnor
