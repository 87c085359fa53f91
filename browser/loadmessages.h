#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEngineLoadingInfo>

namespace velnor {

// What the message page shown in the browser's place says, as plain text: a title, then paragraphs.
struct MessageText {
    QString title;
    QStringList paragraphs;
};

// Whether a main-frame load that ended so needs the message page: one that failed on the way. A
// navigation the link rules cancelled, or one stopped, ends stopped (ERR_ABORTED) and needs none; a
// server's answer with an error status (404) shows the server's own page.
bool needsMessage(QWebEngineLoadingInfo::LoadStatus status, QWebEngineLoadingInfo::ErrorDomain domain, int errorCode);

// Why a load failed, from its error code (Chromium's net error numbers): a short Romanian reason,
// or the engine's own text for a code the table does not know.
QString failureReason(int errorCode, const QString& engineText);

// The message for a failed load of a URL: which file or address could not be opened, why, and
// that the menu still works.
MessageText failedLoadMessage(const QUrl& url, int errorCode, const QString& engineText);

// The message for a page whose renderer has died again soon after it was reloaded; url is the page
// that was shown (may be empty).
MessageText rendererGoneMessage(const QUrl& url);

} // namespace velnor
