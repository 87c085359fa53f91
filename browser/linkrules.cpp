#include "browser/linkrules.h"

#include "app/folders.h"

#include <algorithm>

namespace velnor {

namespace {

const QString ProgramMark = QStringLiteral("EXE");
const QString SearchMark = QStringLiteral("xsearch");
const QString PageMark = QStringLiteral(".htm");
const QString InternetMark = QStringLiteral("http");
const QString DocumentMark = QStringLiteral(".VLR");

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

// URL escapes decoded as UTF-8. A "%" that starts no escape stays as it is (a word
// such as "50%"), and so does "+".
QString percentDecoded(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '%' && i + 2 < bytes.size() && hexDigit(bytes[i + 1]) >= 0 && hexDigit(bytes[i + 2]) >= 0) {
            decoded.append(static_cast<char>(hexDigit(bytes[i + 1]) * 16 + hexDigit(bytes[i + 2])));
            i += 2;
        } else {
            decoded.append(bytes[i]);
        }
    }
    return QString::fromUtf8(decoded);
}

// The program's name: after the last "/" or "\" of the URL (the browser reports "/"),
// escapes decoded.
QString programName(const QString& url) {
    const qsizetype cut = std::max(url.lastIndexOf(QLatin1Char('/')), url.lastIndexOf(QLatin1Char('\\')));
    return percentDecoded(url.mid(cut + 1));
}

// Only a file directly inside the programs folder may start: a decoded name that
// climbs out or into a subfolder names no program.
bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

void LinkRules::beforeNavigate(const QString& targetUrl, const QString& currentUrl, bool& cancel) {
    programLinkRule(targetUrl, currentUrl);
    searchLinkRule(targetUrl, cancel);
    blockRule(targetUrl, cancel);
    internetRule(targetUrl, cancel);
}

void LinkRules::programLinkRule(const QString& targetUrl, const QString& currentUrl) {
    if (!targetUrl.contains(ProgramMark)) {
        return;
    }
    const QString name = programName(targetUrl);
    const QString folder = BaseFolder + ProgramsFolder;
    const QString path = folder + name;
    if (isPlainFileName(name) && m_host.fileExists(path)) {
        m_host.startProgram(path, folder);
        m_host.leaveStayOnTop();
    } else {
        m_host.showMessage(QStringLiteral("EROARE: ") + path + QStringLiteral(" nu exista!"));
    }
    // Requesting a page whose own URL holds "EXE" would meet this rule again and
    // request itself again without end; that page is still the one shown, so it is
    // left as it is. Before the first page is shown there is nothing to request again:
    // an empty request would put a blank page in place of the one now being loaded.
    if (!currentUrl.isEmpty() && !currentUrl.contains(ProgramMark)) {
        m_host.navigate(currentUrl);
    }
}

void LinkRules::searchLinkRule(const QString& targetUrl, bool& cancel) {
    if (!targetUrl.contains(SearchMark)) {
        return;
    }
    m_host.runSearch(GetParamValue(targetUrl));
    m_host.showSearchPanel();
    cancel = true;
}

void LinkRules::blockRule(const QString& targetUrl, bool& cancel) {
    if (!targetUrl.contains(PageMark) && !targetUrl.contains(InternetMark) && !targetUrl.contains(DocumentMark)) {
        cancel = true;
    }
}

void LinkRules::internetRule(const QString& targetUrl, bool& cancel) {
    if (!targetUrl.contains(InternetMark) || targetUrl.contains(SearchMark)) {
        return;
    }
    if (!m_host.isInternetConnected()) {
        m_host.showMessage(QStringLiteral("EROARE: Conexiunea Internet nu este accesibila!"));
        cancel = true;
    }
}

QString GetParamValue(const QString& text) {
    // indexOf gives -1 without "=", so the whole text is taken.
    return percentDecoded(text.mid(text.indexOf(QLatin1Char('=')) + 1));
}

} // namespace velnor
