#pragma once

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>

namespace velnor {

class WebPage;

// The reading view: the page's text (ReadingText, laid out by ReadingDocument) in a read-only Qt
// text that a screen reader reads line by line, its caret moved by the keys, its links reached by
// Tab and followed by Enter as the student's own navigation, through the link rules. It lies over
// the right part of the page (the page stays shown and takes clicks on the rest), under the
// search panel, the viewer and the program's message as the page is; hidden unless asked for:
// F7 shows it with the focus in it, F7 or Esc there hides it and gives the focus back to the page.
// While a screen reader runs it shows for every page loaded, the focus in it when it was in the
// page. Its text follows the page as it changes; the caret stays where it was while the page is
// the same one.
class ReadingView final : public QTextBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadingView)

public:
    // Made beside the browser's view, in its parent, just above it; F7 is a key of the window.
    explicit ReadingView(QWidget* view);

    void attachPage(WebPage* page);
    // Whether a screen reader runs: the view is then shown for every page loaded.
    void setScreenReader(bool running);
    // F7: shows the view with the focus in it, or hides it with the focus back to the page. Nothing
    // while the page is covered (the search panel, the viewer, the program's message).
    void toggle();
    // Where F6 puts the focus in the view: the view while it is shown, nullptr otherwise.
    QWidget* focusTarget();
    // The page whose text the view holds (empty before the first).
    QUrl textUrl() const { return m_shownUrl; }

signals:
    // The view holds the page's text as it stands now.
    void filled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(bool focus);
    void close();
    void follow(const QUrl& url);
    void ask();
    void showText(const QVariant& blocks);
    void place();
    // Whether a sibling above it (a panel, the message) covers the view.
    bool covered() const;
    void updateShown();

    QWidget* m_view;
    QPointer<WebPage> m_page;
    QVariant m_shown;    // the blocks shown
    QUrl m_shownUrl;     // the page they are of
    bool m_open = false; // asked for (F7) or taken for the screen reader
    bool m_screenReader = false;
    bool m_byDefault = false; // taken for the screen reader, not asked for by F7
};

} // namespace velnor
