// The window's side of finding words: the find bar over the page or the viewer, the word of a
// search marked where its hit opens, and the keys of the search panel and the viewer.
#include "browser/webpage.h"
#include "viewer/textfill.h"
#include "viewer/viewerfind.h"
#include "window/findbar.h"
#include "window/findtexts.h"
#include "window/pagefind.h"
#include "window/tfmain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QWebEngineView>
#include <utility>

namespace velnor {

namespace {

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void TfMain::bindFindKeys() {
    m_viewerFind = new ViewerFind(richViewFile);
    connect(m_viewerFind, &ViewerFind::counted, this, &TfMain::showFindCount);
    m_pageFind = new PageFind(m_page);
    connect(m_pageFind, &PageFind::counted, this, [this](int current, int total) {
        m_pageCurrent = current;
        m_pageTotal = total;
        showFindCount();
    });

    const auto shortcut = [this](QKeySequence keys, auto handler) {
        auto* key = new QShortcut(keys, this);
        key->setContext(Qt::WindowShortcut);
        connect(key, &QShortcut::activated, this, handler);
        return key;
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { showFindBar(); });
    for (const bool backward : {false, true}) {
        shortcut(QKeySequence(backward ? Qt::SHIFT | Qt::Key_F3 : Qt::Key_F3), [this, backward] {
            if (m_findBar != nullptr && !m_findBar->isHidden()) {
                findNext(backward);
            } else {
                showFindBar();
            }
        });
    }
    // Esc closes an open find bar first, then the viewer; elsewhere it stays the page's.
    m_escape = shortcut(QKeySequence(Qt::Key_Escape), [this] {
        if (m_findBar != nullptr && !m_findBar->isHidden()) {
            closeFindBar();
        } else if (!pViewFile->isHidden()) {
            btnCloseViewTopClick();
        }
    });

    connect(eSearchedWorld, &QLineEdit::returnPressed, this, [this] { btnSearchClick(); });
    // Not itemActivated: with some styles a single click activates, and a click only selects.
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { btnOpenSelFileClick(); });
    for (QWidget* watched : std::initializer_list<QWidget*>{ListBox, pViewFile, pXSearch}) {
        watched->installEventFilter(this);
    }

    // Another page closes the bar and its marks; the page opened from a hit is marked once loaded.
    connect(m_page, &QWebEnginePage::loadStarted, this, [this] {
        if (!m_pageHitWord.isEmpty() && !m_pageHitLoading) {
            m_pageHitLoading = true;
            return;
        }
        m_pageHitWord.clear();
        if (m_findBar != nullptr && m_findBar->over() == webBrowser) {
            closeFindBar();
        }
    });
    connect(m_page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (m_pageHitWord.isEmpty() || !m_pageHitLoading) {
            return;
        }
        m_pageHitLoading = false;
        const QString word = std::exchange(m_pageHitWord, QString());
        if (ok && findTarget() == webBrowser) {
            openFindBar(webBrowser);
            m_findBar->setWord(word, true);
            m_findFromHit = true;
            m_pageTotal = -1;
            m_pageFind->find(word, true);
            showFindCount();
        }
    });
    updateFindKeys();
}

bool TfMain::findWatch(QObject* watched, QEvent* event) {
    if (watched == ListBox && isEnter(event)) {
        btnOpenSelFileClick();
        return true;
    }
    if ((watched == pViewFile || watched == pXSearch) &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        // What the content area shows changed: a bar over what is no longer shown goes.
        if (m_findBar != nullptr && !m_findBar->isHidden() && m_findBar->over() != findTarget()) {
            closeFindBar();
        }
        updateFindKeys();
    }
    return false;
}

// The word of the search that filled the list is marked in the file opened from it: in the viewer
// as its text goes in, in a page once it has loaded.
void TfMain::markOpenedHit(bool inBrowser) {
    closeFindBar();
    m_pageHitWord.clear();
    m_pageHitLoading = false;
    if (m_hitWord.isEmpty()) {
        return;
    }
    if (inBrowser) {
        m_pageHitWord = m_hitWord;
        return;
    }
    openFindBar(richViewFile->viewport());
    m_findBar->setWord(m_hitWord, true);
    m_findFromHit = true;
    m_viewerFind->find(m_hitWord, true, 0);
}

void TfMain::showFindBar() {
    QWidget* over = findTarget();
    if (over == nullptr) {
        eSearchedWorld->setFocus(Qt::ShortcutFocusReason);
        eSearchedWorld->selectAll();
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

// The viewer while it is shown, otherwise the page; none on the search panel.
QWidget* TfMain::findTarget() const {
    if (!pViewFile->isHidden()) {
        return richViewFile->viewport();
    }
    return pXSearch->isHidden() ? webBrowser : nullptr;
}

void TfMain::openFindBar(QWidget* over) {
    if (m_findBar == nullptr) {
        m_findBar = new FindBar(this);
        connect(m_findBar, &FindBar::findChanged, this, &TfMain::findChanged);
        connect(m_findBar, &FindBar::nextRequested, this, [this] { findNext(false); });
        connect(m_findBar, &FindBar::previousRequested, this, [this] { findNext(true); });
        connect(m_findBar, &FindBar::closeRequested, this, &TfMain::closeFindBar);
    }
    if (!m_findBar->isHidden() && m_findBar->over() != over) {
        closeFindBar();
    }
    m_findBar->setCountText(QString());
    m_findBar->showOver(over);
    updateFindKeys();
}

void TfMain::findChanged() {
    m_findFromHit = false;
    const QString word = m_findBar->word();
    const bool caseSensitive = m_findBar->caseSensitive();
    if (m_findBar->over() == webBrowser) {
        m_pageTotal = -1;
        if (word.isEmpty()) {
            m_pageFind->clear();
        } else {
            m_pageFind->find(word, caseSensitive);
        }
    } else {
        m_viewerFind->find(word, caseSensitive, richViewFile->textCursor().selectionStart());
    }
    showFindCount();
}

void TfMain::findNext(bool backward) {
    if (m_findBar->over() == webBrowser) {
        backward ? m_pageFind->previous() : m_pageFind->next();
    } else {
        backward ? m_viewerFind->previous() : m_viewerFind->next();
    }
}

void TfMain::showFindCount() {
    if (m_findBar == nullptr || m_findBar->isHidden()) {
        return;
    }
    int current = 0;
    int total = -1; // not known yet
    if (m_findBar->over() == webBrowser) {
        current = m_pageCurrent;
        total = m_pageTotal;
    } else {
        const DocumentMarks& marks = m_viewerFind->marks();
        const bool textComplete = m_viewerFill == nullptr || !m_viewerFill->isRunning();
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

void TfMain::closeFindBar() {
    if (m_findBar == nullptr) {
        return;
    }
    const bool hadFocus = m_findBar->isAncestorOf(QApplication::focusWidget());
    QWidget* over = m_findBar->over();
    m_findBar->hide();
    m_findFromHit = false;
    m_viewerFind->clear();
    m_pageFind->clear();
    m_pageTotal = -1;
    if (hadFocus && over != nullptr && over->isVisible()) {
        (over == webBrowser ? over : richViewFile)->setFocus(Qt::OtherFocusReason);
    }
    updateFindKeys();
}

void TfMain::updateFindKeys() {
    m_escape->setEnabled((m_findBar != nullptr && !m_findBar->isHidden()) || !pViewFile->isHidden());
}

} // namespace velnor
