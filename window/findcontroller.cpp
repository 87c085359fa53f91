#include "window/findcontroller.h"

#include "browser/webpage.h"
#include "viewer/codeview.h"
#include "viewer/textfill.h"
#include "viewer/viewerfind.h"
#include "window/findbar.h"
#include "window/findtexts.h"
#include "window/messagefind.h"
#include "window/pagefind.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTextEdit>
#include <QWebEngineView>
#include <utility>

namespace velnor {

FindController::FindController(const Controls& controls) : QObject(controls.window), m_controls(controls) {
    m_viewerFind = new ViewerFind(m_controls.viewer);
    connect(m_viewerFind, &ViewerFind::counted, this, &FindController::showFindCount);
    connect(m_viewerFind, &ViewerFind::counted, this, &FindController::keepMatchClear);
    // The count waits for the whole text; the fill's last step may add none to count again.
    connect(m_controls.viewerFill, &TextFill::finished, this, &FindController::showFindCount);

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
    // Esc closes an open find bar first, then the viewer; elsewhere it stays the page's.
    m_escape = shortcut(QKeySequence(Qt::Key_Escape), [this] {
        if (!m_controls.viewerPanel->isHidden() && m_viewerEscape && m_viewerEscape()) {
            return;
        }
        if (barOpen()) {
            closeFindBar();
        } else if (!m_controls.viewerPanel->isHidden()) {
            emit closeViewerRequested();
        }
    });
    for (QWidget* watched : {m_controls.viewerPanel, m_controls.searchPanel}) {
        watched->installEventFilter(this);
    }
    updateKeys();
}

void FindController::attachPage(WebPage* page) {
    m_pageFind = new PageFind(page);
    connect(m_pageFind, &PageFind::counted, this, [this](int current, int total) {
        m_pageCurrent = current;
        m_pageTotal = total;
        showFindCount();
    });
    // Another page closes the bar and its marks; the page opened from a hit is marked once loaded.
    connect(page, &QWebEnginePage::loadStarted, this, &FindController::pageLoadStarted);
    connect(page, &QWebEnginePage::loadFinished, this, &FindController::pageLoadFinished);
}

void FindController::attachMessage(QTextEdit* message) {
    m_message = message;
    m_messageFind = new MessageFind(message);
    connect(m_messageFind, &MessageFind::counted, this, &FindController::showFindCount);
    // Shown over the page, or hidden for the next one: a bar over what is no longer shown goes.
    message->installEventFilter(this);
}

bool FindController::barOpen() const {
    return m_findBar != nullptr && !m_findBar->isHidden();
}

bool FindController::barOverMessage() const {
    return m_message != nullptr && m_findBar->over() == m_message->viewport();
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
    if (m_findBar != nullptr && m_findBar->over() == m_controls.browser) {
        closeFindBar();
    }
}

void FindController::pageLoadFinished(bool ok) {
    if (m_pageHitWord.isEmpty() || !m_pageHitLoading) {
        return;
    }
    m_pageHitLoading = false;
    const QString word = std::exchange(m_pageHitWord, QString());
    if (ok && findTarget() == m_controls.browser) {
        openFindBar(m_controls.browser);
        m_findBar->setWord(word, m_hitCaseSensitive);
        m_findFromHit = true;
        m_pageTotal = -1;
        m_pageFind->find(word, m_hitCaseSensitive);
        showFindCount();
    }
}

bool FindController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // What the content area shows changed: a bar over what is no longer shown goes.
        if (barOpen() && m_findBar->over() != findTarget()) {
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
    openFindBar(m_controls.viewer->viewport());
    m_findBar->setWord(word, m_hitCaseSensitive);
    m_findFromHit = true;
    m_viewerFind->find(word, m_hitCaseSensitive, 0);
}

void FindController::showFindBar() {
    QWidget* over = findTarget();
    if (over == nullptr) {
        // On the search panel the search box is where a word is typed; before the browser has
        // started there is nothing to find in.
        if (!m_controls.searchPanel->isHidden()) {
            m_controls.searchEdit->setFocus(Qt::ShortcutFocusReason);
            m_controls.searchEdit->selectAll();
        }
        return;
    }
    const bool wasOpen = m_findBar != nullptr && !m_findBar->isHidden();
    openFindBar(over);
    if (!wasOpen) {
        // The word left in the bar is found again; a search hit's case setting was not the user's.
        m_findBar->setWord(m_findBar->word(), m_findBar->chosenCaseSensitive());
        findChanged();
    }
    m_findBar->focusWord();
}

QWidget* FindController::findTarget() const {
    if (!m_controls.viewerPanel->isHidden()) {
        return m_controls.viewer->viewport();
    }
    if (!m_controls.searchPanel->isHidden()) {
        return nullptr;
    }
    // The message stands in the page's place: the page under it is not what the student reads.
    if (m_message != nullptr && !m_message->isHidden()) {
        return m_message->viewport();
    }
    return m_pageFind != nullptr ? m_controls.browser : nullptr;
}

void FindController::openFindBar(QWidget* over) {
    if (m_findBar == nullptr) {
        m_findBar = new FindBar(m_controls.window);
        connect(m_findBar, &FindBar::findChanged, this, &FindController::findChanged);
        connect(m_findBar, &FindBar::nextRequested, this, [this] { findNext(false); });
        connect(m_findBar, &FindBar::previousRequested, this, [this] { findNext(true); });
        connect(m_findBar, &FindBar::closeRequested, this, &FindController::closeFindBar);
        connect(m_findBar, &FindBar::countShown, this, &FindController::countShown);
    }
    if (!m_findBar->isHidden() && m_findBar->over() != over) {
        closeFindBar();
    }
    m_findBar->setCountText(QString());
    m_findBar->showOver(over);
    updateKeys();
}

void FindController::findChanged() {
    m_findFromHit = false;
    const QString word = m_findBar->word();
    const bool caseSensitive = m_findBar->caseSensitive();
    if (m_findBar->over() == m_controls.browser) {
        m_pageTotal = -1;
        if (word.isEmpty()) {
            m_pageFind->clear();
        } else {
            m_pageFind->find(word, caseSensitive);
        }
    } else if (barOverMessage()) {
        m_messageFind->find(word, caseSensitive);
    } else {
        m_viewerFind->find(word, caseSensitive, m_controls.viewer->textCursor().selectionStart());
    }
    showFindCount();
}

void FindController::findNext(bool backward) {
    if (m_findBar->over() == m_controls.browser) {
        backward ? m_pageFind->previous() : m_pageFind->next();
    } else if (barOverMessage()) {
        backward ? m_messageFind->previous() : m_messageFind->next();
    } else {
        backward ? m_viewerFind->previous() : m_viewerFind->next();
    }
}

void FindController::showFindCount() {
    if (m_findBar == nullptr || m_findBar->isHidden()) {
        return;
    }
    int current = 0;
    int total = -1; // not known yet
    if (m_findBar->over() == m_controls.browser) {
        current = m_pageCurrent;
        total = m_pageTotal;
    } else if (barOverMessage()) {
        const DocumentMarks& marks = m_messageFind->marks();
        if (marks.count() > 0 || marks.isComplete()) {
            current = marks.current() + 1;
            total = marks.count();
        }
    } else {
        const DocumentMarks& marks = m_viewerFind->marks();
        const bool textComplete = !m_controls.viewerFill->isRunning();
        if (marks.count() > 0 || (marks.isComplete() && textComplete)) {
            current = marks.current() + 1;
            total = marks.count();
        }
    }
    QString text;
    if (m_findBar->word().isEmpty() || total < 0) {
        text.clear();
    } else if (total == 0 && m_findFromHit) {
        text = notInShownText();
    } else {
        text = findCountText(current, total);
    }
    m_findBar->setCountText(text);
}

void FindController::keepMatchClear() {
    const DocumentMarks& marks = m_viewerFind->marks();
    QPlainTextEdit* viewer = m_controls.viewer;
    auto* room = qobject_cast<CodeView*>(viewer);
    if (!barOpen() || m_findBar->over() != viewer->viewport() || marks.current() < 0 || room == nullptr) {
        return;
    }
    const int at = marks.position(marks.current());
    QTextCursor cursor(viewer->document());
    cursor.setPosition(at);
    QRect match = viewer->cursorRect(cursor);
    cursor.setPosition(at + static_cast<int>(marks.word().size()));
    match = match.united(viewer->cursorRect(cursor));
    const QRect bar(viewer->viewport()->mapFrom(m_controls.window, m_findBar->pos()), m_findBar->size());
    if (!match.intersects(bar)) {
        return;
    }
    // The text goes down below the bar: scrolled back by lines where it can be, and where it is at
    // its top, with room above its first line for as long as the bar is open.
    const int below = bar.bottom() + 1 - match.top();
    QScrollBar* lines = viewer->verticalScrollBar();
    const int lineHeight = std::max(1, viewer->fontMetrics().height());
    const int back = std::min(lines->value() - lines->minimum(), (below + lineHeight - 1) / lineHeight);
    lines->setValue(lines->value() - back);
    const int rest = below - back * lineHeight;
    if (rest > 0) {
        room->setTopRoom(room->topRoom() + rest);
    }
}

void FindController::closeFindBar() {
    if (m_findBar == nullptr) {
        return;
    }
    const bool hadFocus = m_findBar->isAncestorOf(QApplication::focusWidget());
    QWidget* over = m_findBar->over();
    m_findBar->hide();
    if (auto* room = qobject_cast<CodeView*>(m_controls.viewer)) {
        room->setTopRoom(0);
    }
    m_findFromHit = false;
    m_viewerFind->clear();
    if (m_pageFind != nullptr) {
        m_pageFind->clear();
    }
    if (m_messageFind != nullptr) {
        m_messageFind->clear();
    }
    m_pageTotal = -1;
    if (hadFocus && over != nullptr && over->isVisible()) {
        // The bar's owner: the page, or the text whose viewport the bar is over.
        QWidget* owner = over == m_controls.browser ? over : over->parentWidget();
        owner->setFocus(Qt::OtherFocusReason);
    }
    updateKeys();
}

void FindController::updateKeys() {
    m_escape->setEnabled(barOpen() || !m_controls.viewerPanel->isHidden());
}

} // namespace velnor
