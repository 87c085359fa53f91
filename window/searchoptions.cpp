#include "window/searchoptions.h"

#include "window/findcontroller.h"
#include "window/searchpanel.h"

#include <QCheckBox>

namespace velnor {

namespace {

// Where the box stands in the strip: at the list's left edge, on the line below the open button's.
constexpr QPoint kPlace(31, 37);

} // namespace

SearchOptions::SearchOptions(QWidget* strip, SearchPanel* search, FindController* find)
    : QObject(strip), m_case(new QCheckBox(QStringLiteral("Litere mari si mici"), strip)) {
    m_case->setObjectName(QStringLiteral("cbSearchCase"));
    m_case->setChecked(true);
    // Out of the layout's own tab order: the window's tab detours bring Tab to it.
    m_case->setFocusPolicy(Qt::ClickFocus);
    m_case->setAccessibleName(m_case->text());
    m_case->setAccessibleDescription(QStringLiteral("Debifat, literele se potrivesc oricum ar fi scrise"));
    m_case->move(kPlace);
    m_case->resize(m_case->sizeHint());
    connect(m_case, &QCheckBox::toggled, search, &SearchPanel::setCaseSensitive);
    connect(search, &SearchPanel::finished, find,
            [search, find] { find->setHitCaseSensitive(search->hitCaseSensitive()); });
}

} // namespace velnor
