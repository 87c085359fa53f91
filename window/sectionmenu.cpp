#include "window/sectionmenu.h"

#include "core/folders.h"
#include "window/formcontrols.h"
#include "window/panel.h"
#include "window/tcolor.h"

#include <QDir>
#include <QUrl>
#include <utility>

namespace velnor {

SectionMenu::SectionMenu(QVector<Panel*> items, QObject* parent) : QObject(parent), m_items(std::move(items)) {}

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
    return fileUrl(course.BaseFolder + m_pagesFolder + QString::fromLatin1(section.startPage))
        .toString(QUrl::FullyEncoded);
}

} // namespace velnor
