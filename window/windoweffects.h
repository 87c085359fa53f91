#pragma once

#include "links/effectcarrier.h"
#include "links/linkdecision.h"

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

// What the link rules ask of the window while they decide.
class WindowQueries final : public LinkQueries {
public:
    explicit WindowQueries(TfMain& window) : m_window(window) {}
    bool fileExists(const QString& path) override;
    bool isInternetConnected() override;
    // Judged against the course folder held from start, whose name BaseFolder is.
    bool isInsideByRealPath(const QString& path, const QString& folder) override;

private:
    TfMain& m_window;
};

} // namespace velnor
