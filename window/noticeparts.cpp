/*
 * Builds a notice's label and close button, both owned by the notice, and keeps a list of covering
 * panels that may outlive the panels themselves, since a destroyed one turns to null in its
 * QPointer and is passed over.
 */
#include "window/noticeparts.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

namespace velnor {

QLabel* makeNoticeText(QWidget* notice) {
    auto* label = new QLabel(notice);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Must follow the interaction flags: setting keyboard selection makes QLabel choose click
    // focus, which would leave the text out of the Tab order.
    label->setFocusPolicy(Qt::StrongFocus);
    // The text's own width is ignored, so a long message cannot widen the notice.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QToolButton* makeNoticeClose(QWidget* notice, const QString& objectName) {
    auto* close = new QToolButton(notice);
    close->setObjectName(objectName);
    close->setIcon(notice->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(QStringLiteral("Inchide mesajul"));
    close->setAccessibleName(QStringLiteral("Inchide mesajul"));
    close->setAutoRaise(true);
    return close;
}

NoticeCovers::NoticeCovers(const QList<QWidget*>& covers) {
    for (QWidget* cover : covers) {
        m_covers.append(cover);
    }
}

void NoticeCovers::stackUnder(QWidget* notice) const {
    notice->raise();
    for (const QPointer<QWidget>& cover : m_covers) {
        if (cover != nullptr) {
            notice->stackUnder(cover);
        }
    }
}

bool NoticeCovers::anyShown() const {
    return std::any_of(m_covers.begin(), m_covers.end(),
                       [](const QPointer<QWidget>& cover) { return cover != nullptr && cover->isVisible(); });
}

} // namespace velnor
