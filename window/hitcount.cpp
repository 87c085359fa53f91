#include "window/hitcount.h"

#include "search/hitlist.h"
#include "window/searchpanel.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <algorithm>

namespace velnor {

namespace {

// The list's left edge in the panel, the button's top and height, and the gap kept before it.
constexpr int kLeft = 31;
constexpr int kGap = 8;

} // namespace

HitCount::HitCount(QWidget* strip, QWidget* button, SearchPanel* search, QListWidget* list)
    : QObject(strip), m_button(button), m_label(new QLabel(strip)) {
    m_label->setObjectName(QStringLiteral("lblHitCount"));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAccessibleDescription(QStringLiteral("Numarul fisierelor gasite"));
    m_label->hide();
    m_button->installEventFilter(this);
    fit();
    connect(search, &SearchPanel::finished, this, [this, search] { show(search->hitCount()); });
    // The list is emptied when a search starts, and by the menu's "Cautare".
    connect(list->model(), &QAbstractItemModel::modelReset, this, [this] { show(0); });
}

bool HitCount::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_button && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        fit();
    }
    return QObject::eventFilter(watched, event);
}

void HitCount::show(int files) {
    const QString text = hitCountText(files);
    m_label->setText(text);
    // Its text is what a screen reader reads; an empty line is not on the bus at all.
    m_label->setAccessibleName(text);
    m_label->setVisible(!text.isEmpty());
}

void HitCount::fit() {
    const QRect button = m_button->geometry();
    m_label->setGeometry(kLeft, button.top(), std::max(0, button.left() - kGap - kLeft), button.height());
}

} // namespace velnor
