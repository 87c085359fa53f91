#include "window/searchoptions.h"

#include "window/findcontroller.h"
#include "window/searchpanel.h"

#include <QCheckBox>

namespace velnor {

namespace {

// Where the boxes stand in the strip: at the list's left edge, on the line below the open button's,
// the second one this far after the first.
constexpr QPoint kPlace(31, 37);
constexpr int kGap = 16;

} // namespace

SearchOptions::SearchOptions(QWidget* strip, SearchPanel* search, FindController* find)
    : QObject(strip), m_case(new QCheckBox(QStringLiteral("Litere mari si mici"), strip)),
      m_pageText(new QCheckBox(QStringLiteral("Doar textul paginilor"), strip)) {
    m_case->setObjectName(QStringLiteral("cbSearchCase"));
    m_case->setChecked(true);
    // Out of the layout's own tab order: the window's tab detours bring Tab to it.
    m_case->setFocusPolicy(Qt::ClickFocus);
    m_case->setAccessibleName(m_case->text());
    m_case->setAccessibleDescription(QStringLiteral("Debifat, literele se potrivesc oricum ar fi scrise"));
    m_case->move(kPlace);
    m_case->resize(m_case->sizeHint());
    connect(m_case, &QCheckBox::toggled, search, &SearchPanel::setCaseSensitive);

    m_pageText->setObjectName(QStringLiteral("cbSearchPageText"));
    m_pageText->setChecked(false);
    m_pageText->setFocusPolicy(Qt::ClickFocus);
    m_pageText->setAccessibleName(m_pageText->text());
    m_pageText->setAccessibleDescription(
        QStringLiteral("Bifat, in pagini se cauta doar textul pe care il vede cititorul, fara etichete"));
    m_pageText->move(m_case->geometry().right() + 1 + kGap, kPlace.y());
    m_pageText->resize(m_pageText->sizeHint());
    connect(m_pageText, &QCheckBox::toggled, search, &SearchPanel::setPageTextOnly);
    connect(search, &SearchPanel::finished, find,
            [search, find] { find->setHitCaseSensitive(search->hitCaseSensitive()); });
}

} // namespace velnor
