/*
 * Queues one-line notices and shows them one at a time over a view's bottom edge. offer() and
 * say() append to the queue, and showNext() takes the first entry; dismiss() hides the current
 * notice and calls showNext() again. The same button and label serve every notice, and whether
 * m_take holds a function decides which of them is visible. The notice is a sibling of the view,
 * not its child, so an event filter makes it follow the view's moves and resizes.
 */
#include "window/placenotice.h"

#include "window/formaccessible.h"
#include "window/noticeparts.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace velnor {

PlaceNotice::PlaceNotice(QWidget* over, const QList<QWidget*>& covers)
    : QFrame(over->parentWidget()), m_over(over), m_covers(covers) {
    setObjectName(QStringLiteral("placeNotice"));
    setAccessibleName(QStringLiteral("Mesajul programului"));
    FormAccessible::setRole(this, QAccessible::Notification);
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // As a page's notice: dark text on pale yellow, well above 4.5:1; the offer's focus framed.
    setStyleSheet(QStringLiteral("#placeNotice { background: #fff4c2; } #placeNotice QLabel { color: #1a1a1a; }"
                                 "#placeNoticeOffer { color: #1a1a1a; text-align: left; background: transparent;"
                                 " border: 2px solid transparent; padding: 1px 4px; text-decoration: underline; }"
                                 "#placeNoticeOffer:focus { border-color: #1a1a1a; }"));
    setAutoFillBackground(true);
    m_offer = new QPushButton(this);
    m_offer->setObjectName(QStringLiteral("placeNoticeOffer"));
    m_offer->setFlat(true);
    m_offer->setAutoDefault(true); // Enter takes the offer up, as Space does
    m_offer->setCursor(Qt::PointingHandCursor);
    // The text's width does not count in the layout, so a long offer cannot force the row wider
    // than the view; the tooltip holds the full text.
    m_offer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_label = makeNoticeText(this);
    m_close = makeNoticeClose(this, QStringLiteral("placeNoticeClose"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 2, 2);
    row->addWidget(m_offer, 1);
    row->addWidget(m_label, 1);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
    connect(m_close, &QToolButton::clicked, this, &PlaceNotice::dismiss);
    connect(m_offer, &QPushButton::clicked, this, [this] {
        // Taken out before dismiss(), which clears m_take and may load the next notice's function
        // into it. The notice is put away first, so take() may itself offer another.
        std::function<void()> take = std::move(m_take);
        dismiss();
        if (take) {
            take();
        }
    });
    over->installEventFilter(this);
    hide();
}

void PlaceNotice::offer(const QString& text, std::function<void()> take) {
    m_waiting.append({text, std::move(take)});
    // isHidden() asks about the notice itself: one shown inside a hidden window still counts as
    // showing, and later ones wait.
    if (isHidden()) {
        showNext();
    }
}

void PlaceNotice::say(const QString& text) {
    offer(text, nullptr);
}

void PlaceNotice::showNext() {
    if (m_waiting.isEmpty()) {
        return;
    }
    const Waiting next = m_waiting.takeFirst();
    m_take = next.take;
    // say() queues a null function, which makes the entry plain text.
    const bool isOffer = static_cast<bool>(m_take);
    m_offer->setVisible(isOffer);
    m_label->setVisible(!isOffer);
    m_offer->setText(isOffer ? next.text : QString());
    m_offer->setAccessibleName(next.text);
    m_offer->setAccessibleDescription(isOffer ? QStringLiteral("Enter deschide pagina, Esc inchide mesajul")
                                              : QString());
    m_offer->setToolTip(isOffer ? next.text : QString());
    m_label->setText(isOffer ? QString() : next.text);
    m_label->setAccessibleName(next.text);
    setAccessibleDescription(next.text);
    // Placed only after the texts are set, since the height comes from the size hints.
    place();
    m_covers.stackUnder(this);
    show();
}

void PlaceNotice::dismiss() {
    // Read before hide(), which moves the focus out of the notice.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    m_take = nullptr;
    hide();
    showNext();
    // The view gets the focus back only when no waiting notice has taken this one's place.
    if (hadFocus && isHidden()) {
        m_over->setFocus(Qt::OtherFocusReason);
    }
}

QString PlaceNotice::text() const {
    if (isHidden()) {
        return QString();
    }
    return m_offer->isVisible() ? m_offer->text() : m_label->text();
}

QWidget* PlaceNotice::focusTarget() const {
    if (isHidden() || m_covers.anyShown()) {
        return nullptr;
    }
    // The cast gives both branches one type, as a button and a label pointer have none in common.
    return m_offer->isVisible() ? static_cast<QWidget*>(m_offer) : m_label;
}

void PlaceNotice::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool PlaceNotice::eventFilter(QObject* watched, QEvent* event) {
    // The view still handles the event itself; the notice only follows.
    if (watched == m_over && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        place();
    }
    return QFrame::eventFilter(watched, event);
}

void PlaceNotice::place() {
    // The tallest of the three parts sets the height. With a largest hint of 24, margins of 2 + 2
    // and a frame of 1 it is 24 + 4 + 2 = 30; if the view's bottom is at 640, the notice starts at
    // 610.
    const int height =
        std::max(m_close->sizeHint().height(), std::max(m_offer->sizeHint().height(), m_label->sizeHint().height())) +
        layout()->contentsMargins().top() + layout()->contentsMargins().bottom() + 2 * frameWidth();
    const QPoint bottomLeft = m_over->mapTo(parentWidget(), QPoint(0, m_over->height()));
    setGeometry(bottomLeft.x(), bottomLeft.y() - height, m_over->width(), height);
}

} // namespace velnor
