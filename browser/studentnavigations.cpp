#include "browser/studentnavigations.h"

#include "browser/secretmark.h"

namespace velnor {

namespace {

// A report is for the navigation that follows it at once; an old one that no navigation took
// (the page cancelled it) must not let a later one through.
constexpr qint64 ReportLifetimeMs = 2000;

// A submit event that a script's requestSubmit() fires is trusted too; the student's own follows
// their click or key within the same task.
const char* const WatchNavigations = R"js(
(function (secret) {
    if (window === window.top) {
        console.debug(secret + ' document');
        // The document's own name, in this world alone: what it asks for (a print) is judged by it,
        // whatever order the reports reach the program in.
        window.velnorDocument = String(performance.timeOrigin) + ' ' + String(Math.random());
    }
    var dispatching = [];
    var lastInput = -Infinity;
    function input(event) {
        if (!event.isTrusted) {
            return;
        }
        lastInput = performance.now();
        dispatching = dispatching.filter(function (e) { return e.eventPhase !== Event.NONE; });
        dispatching.push(event);
    }
    ['click', 'auxclick', 'dblclick', 'mousedown', 'mouseup', 'keydown', 'keypress', 'keyup'].forEach(function (type) {
        window.addEventListener(type, input, true);
    });
    window.addEventListener('submit', function (event) {
        if (event.isTrusted && navigator.userActivation.isActive && performance.now() - lastInput < 50) {
            input(event);
        }
    }, true);
    if (!window.navigation) {
        return;
    }
    var log = console.debug.bind(console);
    navigation.addEventListener('navigate', function (event) {
        var byStudent = event.userInitiated || dispatching.some(function (e) { return e.eventPhase !== Event.NONE; });
        if (byStudent) {
            log(secret + ' ' + location.href + ' ' + event.destination.url);
        }
    });
})('%1');
)js";

} // namespace

StudentNavigations::StudentNavigations() {
    m_secret = secretMark(QStringLiteral("velnor-"));
    m_clock.start();
}

QString StudentNavigations::script() const {
    return QString::fromLatin1(WatchNavigations).arg(m_secret);
}

StudentNavigations::Report StudentNavigations::takeReport(const QString& message) {
    const QString mark = m_secret + QLatin1Char(' ');
    if (!message.startsWith(mark)) {
        return Report::None;
    }
    // A serialized URL holds no space: the first one ends the document's URL.
    const QString report = message.mid(mark.size());
    const qsizetype cut = report.indexOf(QLatin1Char(' '));
    // The one report of a single word: a document begun.
    if (cut < 0) {
        ++m_documents;
        return Report::Document;
    }
    m_reports.append({QUrl(report.mid(cut + 1)), QUrl(report.left(cut)), m_clock.elapsed()});
    return Report::Navigation;
}

std::optional<QUrl> StudentNavigations::take(const QUrl& url) {
    const qint64 now = m_clock.elapsed();
    m_reports.removeIf([now](const Pending& r) { return now - r.at > ReportLifetimeMs; });
    for (qsizetype i = 0; i < m_reports.size(); ++i) {
        if (m_reports[i].url == url) {
            return m_reports.takeAt(i).from;
        }
    }
    return std::nullopt;
}

} // namespace velnor
