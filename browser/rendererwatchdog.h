#pragma once

#include <QObject>
#include <QTimer>
#include <QUrl>

class QWebEnginePage;

namespace velnor {

// Watches a load the program asked for while the page shown stays in its place: a renderer that
// runs a script without end (or is held in any other way) never takes the new page in, and Qt
// WebEngine says nothing of it. Until the page asked for has taken the place of the page shown (the
// history's current entry changes) or the load has ended, the renderer of the page shown is asked
// every AnswerWithinMs for an answer from a world of its own, out of the page's reach; one that has
// not answered by then is killed, so that it dies as a renderer killed by the system dies and the
// page asked for can be loaded in a new one. A renderer that answers is left alone, however long the
// load takes (a slow server), and so is the page asked for once it is in, whatever its scripts do.
class RendererWatchdog final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RendererWatchdog)

public:
    // Long enough for a renderer on a busy machine to answer a question between two of its tasks,
    // short enough that the page asked for still shows within two seconds.
    static constexpr int AnswerWithinMs = 1500;

    explicit RendererWatchdog(QWebEnginePage* page);

    // A load the program asked for has just been started in the page, over the page shown now.
    void loadAsked();
    // The page's load has ended (done, failed or stopped): nothing is watched any more.
    void loadEnded();

signals:
    // The renderer did not answer while the load waited, and was killed: its death follows.
    void rendererKilled();

private:
    void ask();
    void judge();
    bool shownChanged() const;

    QWebEnginePage* m_page;
    QTimer m_timer;
    int m_shownIndex = -1; // the history's current entry when the load was asked for
    QUrl m_shownUrl;
    qint64 m_asked = 0;       // the renderer asked, by its process id; 0 while nothing is watched
    quint64 m_generation = 0; // the latest question; an answer to an earlier one counts for nothing
    bool m_answered = false;
};

} // namespace velnor
