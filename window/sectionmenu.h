#pragma once

#include "core/course.h"
#include "core/sections.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace velnor {

class Panel;

// The menu of course sections: which item is lit under the pointer, what choosing a section sets
// (the course's programs folder, when the section has one, and the pages folder) and loads, and
// its keys. The menu is one stop of the tab order with a roving focus: the item that holds the
// stop is the one focused last; Up and Down move between items top to bottom, Home and End go to
// the first and the last, Enter and Space do what a click does. The focus is marked on an item
// only once the keyboard has been used.
class SectionMenu final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SectionMenu)

public:
    // items: every item of the menu, the section items, "Exemple" and "Iesire", top to bottom. The
    // first holds the tab stop.
    SectionMenu(QVector<Panel*> items, QObject* parent);

    // Lights item and dims every other one; nullptr dims them all.
    void highlight(const Panel* item);

    // Chooses a section for the course: returns the URL of its start page.
    QString choose(Section which, Course& course);

    // The pages folder of the section last chosen (PagesFolder).
    const QString& pagesFolder() const { return m_pagesFolder; }

    // The items, top to bottom.
    const QVector<Panel*>& items() const { return m_items; }
    // The item that holds the menu's tab stop.
    Panel* currentItem() const { return m_items[m_current]; }
    // Whether an item of the menu has the focus.
    bool hasFocus() const;
    // Puts the focus on the current item, marked: the keyboard took it there.
    void focusMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveTo(int index);
    void keyboardUsed();

    QVector<Panel*> m_items;
    int m_current = 0;
    bool m_keyboardUsed = false;
    QString m_pagesFolder = QStringLiteral("/info/");
};

} // namespace velnor
