#include "check/recordinglinkhost.h"

#include "core/folders.h"

#include <sys/stat.h>

namespace velnor {

bool RecordingLinkHost::fileExists(const QString& path) {
    m_record.programPath = path;
    struct stat st;
    return stat(bytesOfPath(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RecordingLinkHost::isInternetConnected() {
    m_internetAsked = true;
    return false;
}

void RecordingLinkHost::startProgram(const QString& path, const QString&) {
    m_record.programRule = true;
    m_record.programStarted = true;
    m_record.programPath = path;
}

void RecordingLinkHost::showMessage(const QString& text) {
    // The rules ask about the connection only just before the Internet message; any message
    // before that is the program-link rule's.
    if (m_internetAsked) {
        m_record.internetRefused = true;
        m_internetAsked = false;
        return;
    }
    m_record.programRule = true;
    if (m_record.programPath.isEmpty()) {
        // A name that is no plain file name is not looked up; the message names the path.
        static const QString prefix = QStringLiteral("EROARE: ");
        static const QString suffix = QStringLiteral(" nu exista!");
        if (text.startsWith(prefix) && text.endsWith(suffix)) {
            m_record.programPath = text.mid(prefix.size(), text.size() - prefix.size() - suffix.size());
        }
    }
}

void RecordingLinkHost::runSearch(const QByteArray& word) {
    m_record.searched = true;
    m_record.searchWord = word;
}

} // namespace velnor
