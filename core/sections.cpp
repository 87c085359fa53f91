#include "core/sections.h"

#include "core/folders.h"

#include <QUrl>

namespace velnor {

const MenuSection MenuSections[6] = {
    {"\"Velnor\"", nullptr, "/info/", "txHome.htm"},         {"Tutorial", "/progs/", "/info/", "txContents.htm"},
    {"Referinta C", nullptr, "/info/", "ReferC/ReferC.htm"}, {"Literatura", nullptr, "/info/", "txBooks.htm"},
    {"Cautare", nullptr, "/info/", "txSearch.htm"},          {"Arhiva QZ-417", "/qz417/", "/qz417/", "txArchQZ417.htm"},
};

QString startPageUrl(const MenuSection& section, const QString& baseFolder) {
    return fileUrl(baseFolder + QLatin1String(section.pagesFolder) + QLatin1String(section.startPage))
        .toString(QUrl::FullyEncoded);
}

} // namespace velnor
