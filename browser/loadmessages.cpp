#include "browser/loadmessages.h"

#include "core/folders.h"

namespace velnor {

namespace {

// Chromium's net error numbers (net/base/net_error_list.h) of the failures a student meets.
constexpr int Aborted = -3;

struct Reason {
    int code;
    const char* text;
};

const Reason Reasons[] = {
    {-6, "fisierul nu exista"},                 // ERR_FILE_NOT_FOUND
    {-10, "accesul a fost refuzat"},            // ERR_ACCESS_DENIED
    {-20, "accesul a fost refuzat"},            // ERR_BLOCKED_BY_CLIENT: outside the course folder
    {-105, "adresa nu poate fi gasita"},        // ERR_NAME_NOT_RESOLVED
    {-137, "adresa nu poate fi gasita"},        // ERR_NAME_RESOLUTION_FAILED
    {-102, "conexiunea a fost refuzata"},       // ERR_CONNECTION_REFUSED
    {-106, "nu exista conexiune la Internet"},  // ERR_INTERNET_DISCONNECTED
    {-7, "timpul de asteptare s-a terminat"},   // ERR_TIMED_OUT
    {-118, "timpul de asteptare s-a terminat"}, // ERR_CONNECTION_TIMED_OUT
};

const QString MenuStillWorks = QStringLiteral("Meniul functioneaza in continuare: alegeti o sectiune din meniu.");

// A local file as its path, its bytes shown as the viewer shows them; anything else as its address.
QString nameOf(const QUrl& url) {
    if (url.isLocalFile()) {
        return displayText(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toUtf8()));
    }
    return url.toDisplayString();
}

} // namespace

bool needsMessage(QWebEngineLoadingInfo::LoadStatus status, QWebEngineLoadingInfo::ErrorDomain domain, int errorCode) {
    return status == QWebEngineLoadingInfo::LoadFailedStatus && errorCode != Aborted &&
           domain != QWebEngineLoadingInfo::HttpStatusCodeDomain;
}

QString failureReason(int errorCode, const QString& engineText) {
    for (const Reason& reason : Reasons) {
        if (reason.code == errorCode) {
            return QString::fromLatin1(reason.text);
        }
    }
    return engineText.isEmpty() ? QStringLiteral("eroarea %1").arg(errorCode) : engineText;
}

MessageText failedLoadMessage(const QUrl& url, int errorCode, const QString& engineText) {
    const QString what = url.isLocalFile() ? QStringLiteral("Fisierul %1 nu poate fi deschis.")
                                           : QStringLiteral("Adresa %1 nu poate fi deschisa.");
    return {QStringLiteral("Pagina nu poate fi afisata"),
            {what.arg(nameOf(url)), QStringLiteral("Motivul: %1.").arg(failureReason(errorCode, engineText)),
             MenuStillWorks}};
}

MessageText rendererGoneMessage(const QUrl& url) {
    QStringList paragraphs;
    paragraphs.append(url.isEmpty() ? QStringLiteral("Pagina nu mai poate fi afisata.")
                                    : QStringLiteral("Pagina %1 nu mai poate fi afisata.").arg(nameOf(url)));
    paragraphs.append(
        QStringLiteral("Procesul care afiseaza paginile s-a oprit de doua ori in cateva secunde "
                       "(de exemplu din lipsa de memorie), asa ca pagina nu a mai fost deschisa din nou."));
    paragraphs.append(MenuStillWorks);
    return {QStringLiteral("Afisarea paginii s-a oprit"), paragraphs};
}

} // namespace velnor
