#include "window/findcontroller.h"

#include "browser/webpage.h"
#include "viewer/viewerfind.h"
#include "window/findbar.h"
#include "window/findtexts.h"
#include "window/pagefind.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QWebEngineView>
#include <utility>

namespace velnor {

FindController::FindController(const Controls& controls) : QObject(controls.window), m_controls(controls) {
    m_viewerFind = new ViewerFind(m_controls.viewer, m_controls.viewerFill);
    watchTarget(m_viewerFind);

    const auto shortcut = [this](QKeySequence keys, auto handler) {
        auto* key = new QShortcut(keys, m_controls.window);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, handler);
        return key;
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { showFindBar(); });
    for (const bool backward : {false, true}) {
        shortcut(QKeySequence(backward ? Qt::SHIFT | Qt::Key_F3 : Qt::Key_F3), [this, backward] {
            if (barOpen()) {
                findNext(backward);
            } else {
                showFindBar();
            }
        });
    }
    // Esc closes an open find bar; elsewhere it stays the page's.
    m_escape = shortcut(QKeySequence(Qt::Key_Escape), [this] { closeFindBar(); });
    for (QWidget* watched : {m_controls.viewerPanel, m_controls.searchPanel}) {
        watched->installEventFilter(this);
    }
    updateKeys();
}

void FindController::attachPage(WebPage* page) {
    m_pageFind = new PageFind(page, m_controls.browser);
    watchTarget(m_pageFind);
    // Another page closes the bar and its marks; the page opened from a hit is marked once loaded.
    connect(page, &QWebEnginePage::loadStarted, this, &FindController::pageLoadStarted);
    connect(page, &QWebEnginePage::loadFinished, this, &FindController::pageLoadFinished);
}

void FindController::attachMessage(QTextEdit* message) {
    m_message = message;
    m_messageFind = new TextFind(message);
    watchTarget(m_messageFind);
    // Shown over the page, or hidden for the next one: a bar over what is no longer shown goes.
    message->installEventFilter(this);
}

bool FindController::barOpen() const {
    return m_findBar != nullptr && !m_findBar->isHidden();
}

void FindController::watchTarget(FindTarget* target) {
    connect(target, &FindTarget::counted, this, [this, target] {
        if (target == m_barTarget) {
            showFindCount();
            keepMatchClear();
        }
    });
}

QWidget* FindController::barFocusTarget() const {
    return barOpen() ? m_findBar->focusTarget() : nullptr;
}

bool FindController::barHolds(const QWidget* widget) const {
    return m_findBar != nullptr && m_findBar->isAncestorOf(widget);
}

void FindController::pageLoadStarted() {
    if (!m_pageHitWord.isEmpty() && !m_pageHitLoading) {
        m_pageHitLoading = true;
        return;
    }
    m_pageHitWord.clear();
    if (m_barTarget == m_pageFind) {
        closeFindBar();
    }
}

void FindController::pageLoadFinished(bool ok) {
    if (m_pageHitWord.isEmpty() || !m_pageHitLoading) {
        return;
    }
    m_pageHitLoading = false;
    const QString word = std::exchange(m_pageHitWord, QString());
    if (ok && shownTarget() == m_pageFind) {
        openFindBar(m_pageFind);
        m_findBar->setWord(word, m_hitCaseSensitive);
        m_findFromHit = true;
        m_pageFind->find(word, m_hitCaseSensitive);
        showFindCount();
    }
}

bool FindController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // What the content area shows changed: a bar over what is no longer shown goes.
        if (barOpen() && m_barTarget != shownTarget()) {
            closeFindBar();
        }
        updateKeys();
    }
    return QObject::eventFilter(watched, event);
}

void FindController::markOpenedHit(const QString& word, bool inBrowser) {
    closeFindBar();
    m_pageHitWord.clear();
    m_pageHitLoading = false;
    if (word.isEmpty()) {
        return;
    }
    if (inBrowser) {
        m_pageHitWord = word;
        return;
    }
    openFindBar(m_viewerFind);
    m_findBar->setWord(word, m_hitCaseSensitive);
    m_findFromHit = true;
    // From the top: the text's cursor went along with the first lines put in.
    m_viewerFind->find(word, m_hitCaseSensitive, 0);
}

void FindController::showFindBar() {
    FindTarget* target = shownTarget();
    if (target == nullptr) {
        // On the search panel the search box is where a word is typed; before the browser has
        // started there is nothing to find in.
        if (!m_controls.searchPanel->isHidden()) {
            m_controls.searchEdit->setFocus(Qt::ShortcutFocusReason);
            m_controls.searchEdit->selectAll();
        }
        return;
    }
    const bool wasOpen = barOpen();
    openFindBar(target);
    if (!wasOpen) {
        // The word left in the bar is found again; a search hit's case setting was not the user's.
        m_findBar->setWord(m_findBar->word(), m_findBar->chosenCaseSensitive());
        findChanged();
    }
    m_findBar->focusWord();
}

FindTarget* FindController::shownTarget() const {
    if (!m_controls.viewerPanel->isHidden()) {
        return m_viewerFind;
    }
    if (!m_controls.searchPanel->isHidden()) {
        return nullptr;
    }
    // The message stands in the page's place: the page under it is not what the student reads.
    if (m_message != nullptr && !m_message->isHidden()) {
        return m_messageFind;
    }
    return m_pageFind;
}

void FindController::openFindBar(FindTarget* target) {
    if (m_findBar == nullptr) {
        m_findBar = new FindBar(m_controls.window);
        connect(m_findBar, &FindBar::findChanged, this, &FindController::findChanged);
        connect(m_findBar, &FindBar::nextRequested, this, [this] { findNext(false); });
        connect(m_findBar, &FindBar::previousRequested, this, [this] { findNext(true); });
        connect(m_findBar, &FindBar::closeRequested, this, &FindController::closeFindBar);
        connect(m_findBar, &FindBar::countShown, this, &FindController::countShown);
    }
    if (barOpen() && m_barTarget != target) {
        closeFindBar();
    }
    m_barTarget = target;
    m_findBar->setCountText(QString());
    m_findBar->showOver(target->barArea());
    updateKeys();
}

void FindController::findChanged() {
    m_findFromHit = false;
    m_barTarget->find(m_findBar->word(), m_findBar->caseSensitive());
    showFindCount();
}

void FindController::findNext(bool backward) {
    backward ? m_barTarget->previous() : m_barTarget->next();
}

void FindController::showFindCount() {
    if (!barOpen()) {
        return;
    }
    const FindTarget::Count count = m_barTarget->count();
    QString text;
    if (m_findBar->word().isEmpty() || count.total < 0) {
        text.clear();
    } else if (count.total == 0 && m_findFromHit) {
        text = notInShownText();
    } else {
        text = findCountText(count.current, count.total);
    }
    m_findBar->setCountText(text);
}

void FindController::keepMatchClear() {
    if (barOpen()) {
        QWidget* area = m_barTarget->barArea();
        m_barTarget->keepClearOf(QRect(area->mapFrom(m_controls.window, m_findBar->pos()), m_findBar->size()));
    }
}

bool FindController::closeFindBar() {
    if (!barOpen()) {
        return false;
    }
    const bool hadFocus = m_findBar->isAncestorOf(QApplication::focusWidget());
    FindTarget* target = std::exchange(m_barTarget, nullptr);
    m_findBar->hide();
    m_findFromHit = false;
    target->clear();
    if (hadFocus && target->reader()->isVisible()) {
        target->reader()->setFocus(Qt::OtherFocusReason);
    }
    updateKeys();
    return true;
}

void FindController::updateKeys() {
    // In the viewer Esc is the window's: it closes the bar in its turn.
    m_escape->setEnabled(barOpen() && m_controls.viewerPanel->isHidden());
}

} // namespace velnor
