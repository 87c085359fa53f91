#include "window/messagepage.h"

#include <QEvent>

namespace velnor {

MessagePage::MessagePage(QWidget* view) : QTextBrowser(view->parentWidget()), m_view(view) {
    setObjectName(QStringLiteral("messagePage"));
    setAccessibleName(QStringLiteral("Mesaj Velnor"));
    setOpenLinks(false);
    // Read by a click or the accessibility bus; Tab passes it by, as the window's tab order stands.
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(QFrame::NoFrame);
    QPalette white = palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Text, Qt::black);
    setPalette(white);
    document()->setDocumentMargin(24);
    hide();

    // Just above the view: under every sibling made after it, as the page is.
    const QObjectList siblings = parentWidget()->children();
    for (qsizetype i = siblings.indexOf(view) + 1; i < siblings.size(); ++i) {
        auto* above = qobject_cast<QWidget*>(siblings[i]);
        if (above != nullptr && above != this) {
            stackUnder(above);
            break;
        }
    }
    setGeometry(view->geometry());
    view->installEventFilter(this);
}

void MessagePage::showMessage(const MessageText& message) {
    QString html = QStringLiteral("<h2>%1</h2>").arg(message.title.toHtmlEscaped());
    for (const QString& paragraph : message.paragraphs) {
        html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped());
    }
    setHtml(html);
    setGeometry(m_view->geometry());
    show();
}

bool MessagePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            setGeometry(m_view->geometry());
            break;
        case QEvent::HideToParent: // the view itself hidden, not the window it is in
            hide();
            break;
        default:
            break;
        }
    }
    return QTextBrowser::eventFilter(watched, event);
}

} // namespace velnor
