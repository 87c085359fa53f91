#include "browser/rendererwatchdog.h"

#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <csignal>

namespace velnor {

RendererWatchdog::RendererWatchdog(QWebEnginePage* page) : QObject(page), m_page(page) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(AnswerWithinMs);
    connect(&m_timer, &QTimer::timeout, this, &RendererWatchdog::judge);
}

void RendererWatchdog::loadAsked() {
    m_shownIndex = m_page->history()->currentItemIndex();
    m_shownUrl = m_page->history()->currentItem().url();
    ask();
}

void RendererWatchdog::loadEnded() {
    m_timer.stop();
    m_asked = 0;
    ++m_generation;
}

void RendererWatchdog::ask() {
    // Without a renderer (none yet, or one that died) the load starts a new one: nothing to watch.
    m_asked = m_page->renderProcessPid();
    ++m_generation;
    m_answered = false;
    if (m_asked <= 0) {
        m_timer.stop();
        return;
    }
    // A question to a renderer that dies or is dropped is answered empty, at the latest when the
    // page goes: only a real answer counts.
    const quint64 generation = m_generation;
    const QPointer<RendererWatchdog> self(this);
    m_page->runJavaScript(QStringLiteral("1"), QWebEngineScript::ApplicationWorld,
                          [self, generation](const QVariant& answer) {
                              if (self != nullptr && self->m_generation == generation && answer.isValid()) {
                                  self->m_answered = true;
                              }
                          });
    m_timer.start();
}

bool RendererWatchdog::shownChanged() const {
    return m_page->history()->currentItemIndex() != m_shownIndex ||
           m_page->history()->currentItem().url() != m_shownUrl;
}

void RendererWatchdog::judge() {
    // The page asked for is in: what its renderer does now is its own page's doing.
    if (shownChanged()) {
        loadEnded();
        return;
    }
    const qint64 renderer = m_page->renderProcessPid();
    // A renderer that answered, or another one than was asked (the load went to a new process, or
    // the one asked died), is asked again while the load goes on.
    if (m_answered || renderer != m_asked) {
        ask();
        return;
    }
    m_asked = 0;
    ++m_generation;
    if (::kill(static_cast<pid_t>(renderer), SIGKILL) == 0) {
        emit rendererKilled();
    }
}

} // namespace velnor
