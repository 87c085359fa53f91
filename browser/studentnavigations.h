#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace velnor {

// Tells the navigations the student caused from those a page makes by itself.
//
// Qt WebEngine's navigation type cannot: a real click, element.click(), a timer's or a submit
// handler's location.href all arrive as LinkClicked. The page's own world cannot tell either, but
// Chromium's navigate event can, seen from a world of our own that the page cannot reach: its
// userInitiated is true for a link the student clicked or followed by key and for a form the
// student sent, and a navigation that a page's handler makes while a trusted click, key or
// submit event is being dispatched is the student's too (the course's search form does that).
// The script reports each such navigation on the console, marked with a secret the page cannot
// know, with the URL of the document the student acted in; the report reaches the window before
// the navigation request does (both travel in order from the same frame). Each report lets one
// navigation to its URL through, for a short while.
//
// The same script reports each document the main frame begins, before any script of the document
// runs: a page's dialogs and prints are judged per document, whatever its URL does meanwhile
// (history.replaceState), and a page's notice goes with its document.
class StudentNavigations final {
public:
    StudentNavigations();

    // The script to run in a world of our own in every frame, from the document's creation on.
    QString script() const;
    enum class Report {
        None,       // not one of the script's: the page's own message
        Navigation, // a navigation of the student's
        Document,   // the main frame began a new document
    };
    // Takes a console message: what it reports (the page never sees a report logged).
    Report takeReport(const QString& message);
    // The number of documents the main frame has begun: the current document's serial.
    quint64 documents() const { return m_documents; }
    // Whether a navigation to url was reported as the student's: then the URL of the document
    // they acted in. A report is used up by it.
    std::optional<QUrl> take(const QUrl& url);

private:
    struct Pending {
        QUrl url;
        QUrl from;
        qint64 at;
    };

    QString m_secret;
    QElapsedTimer m_clock;
    QList<Pending> m_reports;
    quint64 m_documents = 0;
};

} // namespace velnor
