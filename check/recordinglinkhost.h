#pragma once

#include "links/linkhost.h"

#include <QByteArray>
#include <QString>

namespace velnor {

// The link rules' window, for the checker: it answers whether a file exists from the course
// folder and records what the rules would do; it never starts, shows or loads anything, and
// answers that there is no Internet connection, so an Internet link shows itself.
class RecordingLinkHost final : public LinkHost {
public:
    // What the rules did with one navigation.
    struct Record {
        bool programRule = false;    // the program-link rule ran: a program started, or the message that it is missing
        bool programStarted = false; // it found the program file
        QString programPath;         // the path that the rule looked at
        bool searched = false;
        QByteArray searchWord;
        bool internetRefused = false; // the Internet rule refused it, with its message
    };

    RecordingLinkHost() = default;

    // Forgets the last navigation's record.
    void clear() {
        m_record = Record();
        m_internetAsked = false;
    }
    const Record& record() const { return m_record; }

    bool fileExists(const QString& path) override;
    bool isInternetConnected() override;
    void startProgram(const QString& path, const QString& workingFolder) override;
    void leaveStayOnTop() override {}
    void showMessage(const QString& text) override;
    void navigate(const QString&) override {}
    void runSearch(const QByteArray& word) override;
    void showSearchPanel() override {}

private:
    Record m_record;
    bool m_internetAsked = false;
};

} // namespace velnor
