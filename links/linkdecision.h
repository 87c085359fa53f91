#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace velnor {

// One thing the link rules decide shall happen, besides letting the navigation go on or not.
struct LinkEffect {
    enum class Kind {
        StartProgram,       // start the program file `path` detached, in the working folder `folder`
        LeaveStayOnTop,     // the window stops staying above other windows, for the rest of the run
        MissingProgramBox,  // the box that says the program file `path` does not exist
        RequestCurrentPage, // NavigateTo(`url`): the page shown is requested again
        Search,             // the bytes `word` into eSearchedWorld, then the search for them
        ShowSearchPanel,    // pXSearch becomes visible
        InternetBox,        // the box that says there is no Internet connection
        OpenSource,         // the course source `path` into the viewer, ready to be compiled and run
        SourceBox,          // the box that says why the source `path` cannot be opened: `why`
    };

    Kind kind;
    QString path;    // StartProgram, MissingProgramBox: the program's path, file-system bytes kept
    QString folder;  // StartProgram: its working folder
    QString url;     // RequestCurrentPage
    QByteArray word; // Search: the word's bytes, which need not be UTF-8
    QString why;     // SourceBox: why, in Romanian

    bool operator==(const LinkEffect& other) const {
        return kind == other.kind && path == other.path && folder == other.folder && url == other.url &&
               word == other.word && why == other.why;
    }
};

// What the link rules decide about one navigation: whether it is stopped, and what happens, in the
// order the rules decide it. Whoever asked carries it out (the window) or reads it (the checker).
struct LinkDecision {
    bool cancel = false;
    QVector<LinkEffect> effects;

    // The first effect of a kind, or nullptr.
    const LinkEffect* find(LinkEffect::Kind kind) const {
        for (const LinkEffect& effect : effects) {
            if (effect.kind == kind) {
                return &effect;
            }
        }
        return nullptr;
    }
};

// The questions the rules ask while they decide, each only where a rule needs the answer.
class LinkQueries {
public:
    virtual ~LinkQueries() = default;
    // True for an existing regular file; false for a folder or nothing. The path keeps the file
    // system's bytes as pathFromBytes keeps them.
    virtual bool fileExists(const QString& path) = 0;
    // True when an active network connection can reach the Internet.
    virtual bool isInternetConnected() = 0;
    // True when the real path of path (every symbolic link followed) lies inside the real path of
    // folder (RealFolder). Asked only for a local file inside the course folder by its name; both
    // keep the file system's bytes as pathFromBytes keeps them.
    virtual bool isInsideByRealPath(const QString& path, const QString& folder) = 0;

protected:
    LinkQueries() = default;
    LinkQueries(const LinkQueries&) = default;
    LinkQueries& operator=(const LinkQueries&) = default;
};

// The texts of the rules' boxes, as the student reads them.
QString missingProgramText(const QString& path);
QString noInternetText();
QString sourceNotOpenedText(const QString& path, const QString& why);

} // namespace velnor
