#include "links/linkrules.h"
#include "window/tfmain.h"
#include "window/windoweffects.h"
#include "window/windowparts.h"

namespace velnor {

// The rules decide, then their effects run inside the event, in their order: Qt WebEngine holds the
// navigation while a box is open, and a load asked for here is taken after the event (it wins over
// the navigation being decided, which the rules leave to the browser). A search only starts here:
// it runs on after the event.
void TfMain::webBrowserBeforeNavigate2(const QString& URL, NavigationCause cause, const QString& initiator,
                                       bool& Cancel) {
    // The page shown is read before any rule: a rule may start another load.
    WindowQueries queries(*this);
    const LinkDecision decision = decideNavigation({URL, LocationURL(), cause, initiator}, m_course, queries);
    if (decision.cancel) {
        Cancel = true;
    }
    carryOutEffects(decision, *m_effects);
    emit navigationDecided(URL, decision.cancel);
}

QByteArray TfMain::GetParamValue(const QString& text) {
    return velnor::GetParamValue(text);
}

bool TfMain::IsInternetConnected() {
    return m_internetProbe();
}

void TfMain::setInternetProbe(std::function<bool()> probe) {
    m_internetProbe = std::move(probe);
}

void TfMain::setEffectCarrier(EffectCarrier* carrier) {
    m_effects = carrier != nullptr ? carrier : m_parts->effects.get();
}

} // namespace velnor
