#include "window/sectionmenu.h"

#include "core/folders.h"
#include "window/formaccessible.h"
#include "window/formcontrols.h"
#include "window/panel.h"
#include "window/tcolor.h"

#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace velnor {

SectionMenu::SectionMenu(QVector<Panel*> items, QObject* parent) : QObject(parent), m_items(std::move(items)) {
    for (Panel* item : m_items) {
        item->setAccessibleRole(QAccessible::Button);
        item->setKeyboardItem(true);
        item->setFocusPolicy(item == m_items[m_current] ? Qt::TabFocus : Qt::NoFocus);
        item->installEventFilter(this);
        FormAccessible::readTopToBottom(item->parentWidget());
    }
}

bool SectionMenu::hasFocus() const {
    return std::any_of(m_items.begin(), m_items.end(), [](const Panel* item) { return item->hasFocus(); });
}

void SectionMenu::focusMenu() {
    keyboardUsed();
    currentItem()->setFocus(Qt::ShortcutFocusReason);
}

void SectionMenu::keyboardUsed() {
    if (m_keyboardUsed) {
        return;
    }
    m_keyboardUsed = true;
    for (Panel* item : m_items) {
        item->setShowsFocus(true);
    }
}

void SectionMenu::moveTo(int index) {
    index = std::clamp(index, 0, int(m_items.size()) - 1);
    if (index != m_current) {
        // The tab stop goes with the focus, so that Tab leaves the menu and Shift+Tab comes back here.
        m_items[m_current]->setFocusPolicy(Qt::NoFocus);
        m_current = index;
        m_items[m_current]->setFocusPolicy(Qt::TabFocus);
    }
    m_items[m_current]->setFocus(Qt::TabFocusReason);
}

bool SectionMenu::eventFilter(QObject* watched, QEvent* event) {
    // Compared as objects: an item being destroyed is no Panel any more, and no cast may say it is.
    const auto item = std::find_if(m_items.cbegin(), m_items.cend(), [watched](const Panel* each) {
        return static_cast<const QObject*>(each) == watched;
    });
    const int index = item == m_items.cend() ? -1 : int(item - m_items.cbegin());
    if (index < 0) {
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
            keyboardUsed();
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    keyboardUsed();
    switch (key->key()) {
    case Qt::Key_Up:
        moveTo(index - 1);
        return true;
    case Qt::Key_Down:
        moveTo(index + 1);
        return true;
    case Qt::Key_Home:
        moveTo(0);
        return true;
    case Qt::Key_End:
        moveTo(int(m_items.size()) - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!key->isAutoRepeat()) {
            m_items[index]->click();
        }
        return true;
    default:
        return false;
    }
}

void SectionMenu::highlight(const Panel* item) {
    // Assigning a colour that an item already has repaints nothing.
    for (Panel* each : m_items) {
        each->setColor(tcolor(each == item ? itemHighlightColor : itemPlainColor));
    }
}

QString SectionMenu::choose(Section which, Course& course) {
    const MenuSection& section = menuSection(which);
    if (section.programsFolder) {
        course.ProgramsFolder = QDir::toNativeSeparators(QString::fromLatin1(section.programsFolder));
    }
    m_pagesFolder = QString::fromLatin1(section.pagesFolder);
    return startPageUrl(section, course.BaseFolder);
}

} // namespace velnor
