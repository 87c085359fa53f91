#pragma once

#include "core/course.h"
#include "core/sections.h"

#include <QObject>
#include <QString>
#include <QVector>

namespace velnor {

class Panel;

// The menu of course sections: which item is lit under the pointer, and what choosing a section
// sets (the course's programs folder, when the section has one, and the pages folder) and loads.
class SectionMenu final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SectionMenu)

public:
    // items: every item of the menu, the section items, "Exemple" and "Iesire".
    SectionMenu(QVector<Panel*> items, QObject* parent);

    // Lights item and dims every other one; nullptr dims them all.
    void highlight(const Panel* item);

    // Chooses a section for the course: returns the URL of its start page.
    QString choose(Section which, Course& course);

    // The pages folder of the section last chosen (PagesFolder).
    const QString& pagesFolder() const { return m_pagesFolder; }

private:
    QVector<Panel*> m_items;
    QString m_pagesFolder = QStringLiteral("/info/");
};

} // namespace velnor
