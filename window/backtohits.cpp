/*
 * Decides whether Back returns to the list of hits or to the history: hitOpened arms it, pageShown
 * disarms it once the hit's page is left, and back spends it.
 */
#include "window/backtohits.h"

namespace velnor {

void BackToHits::hitOpened(const QUrl& page) {
    m_hit = page;
    m_hitShown = false;
    m_listShownByBack = false;
}

void BackToHits::pageShown(const QUrl& shown) {
    if (!m_hit.isValid()) {
        return;
    }
    // Another page reported before the hit's own has been shown leaves the hit armed.
    if (shown == m_hit) {
        m_hitShown = true;
    } else if (m_hitShown) {
        m_hit.clear();
    }
}

bool BackToHits::showsList(const QUrl& shown, bool listShown) const {
    return !listShown && m_hit.isValid() && shown == m_hit;
}

BackToHits::Step BackToHits::back(const QUrl& shown, bool listShown) {
    if (showsList(shown, listShown)) {
        m_hit.clear();
        m_listShownByBack = true;
        return Step::ShowList;
    }
    if (listShown && m_listShownByBack) {
        m_listShownByBack = false;
        return Step::HideListThenBack;
    }
    m_listShownByBack = false;
    return Step::Back;
}

} // namespace velnor
