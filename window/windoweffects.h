#pragma once

#include "links/effectcarrier.h"

namespace velnor {

class BrowserPane;
class HitOpener;
class Panel;
class SearchPanel;
class TfMain;

// The one place where the link rules' effects are carried out on the window: programs started over
// the content area, the rules' boxes, the page requested again, the search, the search panel and
// the viewer.
class WindowEffects final : public EffectCarrier {
public:
    struct Parts {
        TfMain* window;
        Panel* Panel11; // the content area, where a program's terminal opens
        Panel* pXSearch;
        SearchPanel* searchPanel;
        BrowserPane* browser;
        HitOpener* hits;
    };
    explicit WindowEffects(Parts parts) : m_parts(parts) {}

    bool carryOut(const LinkEffect& effect) override;

private:
    Parts m_parts;
};

} // namespace velnor
