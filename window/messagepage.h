#pragma once

#include "browser/loadmessages.h"

#include <QTextBrowser>

namespace velnor {

// The program's own message in the browser's place (a page that could not be opened, a renderer
// that died): a read-only text laid exactly over the browser's view, hidden until a message is
// shown. It is a widget, not a page, so it never enters the browser's history, is never the page
// shown that the link rules request again, and no rule stops it. The controls made after the view
// (the search panel) stay above it, as they are above the page.
class MessagePage final : public QTextBrowser {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessagePage)

public:
    // Made beside the view, in its parent, just above it; it follows the view's place and size and
    // hides with it.
    explicit MessagePage(QWidget* view);

    // Shows the message over the view; the text is plain text, escaped.
    void showMessage(const MessageText& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_view;
};

} // namespace velnor
