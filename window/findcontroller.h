#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QShortcut;
class QTextEdit;
class QWebEngineView;

namespace velnor {

class FindBar;
class FindTarget;
class PageFind;
class TextFill;
class TextFind;
class ViewerFind;
class WebPage;

// Finding words where the student reads: the find bar over what the content area shows (the page,
// the program's message in its place, or the viewer), each a FindTarget the bar talks to alike, its
// keys (Ctrl+F, F3, Shift+F3, Esc) and its count, and the word of a search marked where its hit opens.
class FindController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindController)

public:
    // The window's controls it finds in and watches; the bar is the window's child.
    struct Controls {
        QWidget* window;
        QWebEngineView* browser;
        QPlainTextEdit* viewer;
        const TextFill* viewerFill; // whether the viewer's text is still coming in
        QWidget* viewerPanel;       // shown while the viewer is
        QWidget* searchPanel;       // shown while the search panel covers the page
        QLineEdit* searchEdit;
    };

    explicit FindController(const Controls& controls);

    // The browser's page, once it has one: finding in it and marking a hit's page start then.
    void attachPage(WebPage* page);
    // The program's message in the page's place: while it is shown, it is what the find reads.
    void attachMessage(QTextEdit* message);

    // Ctrl+F: the bar over the page or the viewer shown, its word selected; on the search panel
    // the focus goes to the search box instead.
    void showFindBar();
    // Marks the word in the file just opened from a hit: in the viewer as its text goes in, in a
    // page once it has loaded. An empty word marks nothing.
    void markOpenedHit(const QString& word, bool inBrowser);
    // Closes the bar; false when it was not open. Esc does it, but in the viewer Esc is the
    // window's, which calls this in its turn.
    bool closeFindBar();
    // Whether the hits' word is marked, and the bar shows it, with its case counting (the default),
    // as the search that listed them sought it ("Litere mari si mici" on the search panel).
    void setHitCaseSensitive(bool caseSensitive) { m_hitCaseSensitive = caseSensitive; }
    // Where F6 puts the focus in the find bar while it is shown; nullptr otherwise.
    QWidget* barFocusTarget() const;
    // Whether a widget is part of the find bar.
    bool barHolds(const QWidget* widget) const;

signals:
    // The find bar's count has changed ("3 din 4"; empty while there is no word).
    void countShown(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the content area shows to find in; nullptr on the search panel and before the page.
    FindTarget* shownTarget() const;
    bool barOpen() const;
    void openFindBar(FindTarget* target);
    void watchTarget(FindTarget* target);
    void findChanged();
    void findNext(bool backward);
    void showFindCount();
    // The current occurrence kept clear of the bar over it.
    void keepMatchClear();
    void updateKeys();
    void pageLoadStarted();
    void pageLoadFinished(bool ok);

    Controls m_controls;
    FindBar* m_findBar = nullptr;      // made on first use
    FindTarget* m_barTarget = nullptr; // what the bar finds in while it is open
    ViewerFind* m_viewerFind;
    PageFind* m_pageFind = nullptr; // once the browser has a page
    QTextEdit* m_message = nullptr;
    TextFind* m_messageFind = nullptr;
    QShortcut* m_escape;
    bool m_findFromHit = false; // the bar shows the word of an opened hit
    QString m_pageHitWord;      // to mark once the page opened from a hit has loaded
    bool m_pageHitLoading = false;
    bool m_hitCaseSensitive = true;
};

} // namespace velnor
