#include "window/noticeparts.h"

#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace velnor {

QLabel* makeNoticeText(QWidget* notice) {
    auto* label = new QLabel(notice);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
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

} // namespace velnor
