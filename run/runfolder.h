#pragma once

#include <QString>

namespace velnor {

// A folder of a run's own, for the student's text, the program and its status: below the user's
// runtime folder ($XDG_RUNTIME_DIR/velnor/rulari), or the cache folder when there is none, never
// in the course. Making one cleans up the runs before the last few that are an hour old.
class RunFolder final {
public:
    // The folder that holds the runs' folders; root empty means the user's own (tests give one).
    explicit RunFolder(const QString& root = {});

    // Makes a new folder for a run, readable by the user alone; empty (and why) when it cannot.
    QString make(QString* why);

    const QString& root() const { return m_root; }

    // How many earlier runs are kept, and for how long at least: a program may still run in its
    // terminal from one of them, and another window of the same user may be compiling in one.
    static constexpr int kKept = 8;
    static constexpr int kKeptSeconds = 3600;

private:
    void cleanUp();

    QString m_root;
};

} // namespace velnor
