/*
 * Hands effects to the carrier one by one, remembering only whether the latest program start
 * succeeded.
 */
#include "links/effectcarrier.h"

namespace velnor {

void carryOutEffects(const LinkDecision& decision, EffectCarrier& carrier) {
    // True at first, so a LeaveStayOnTop with no StartProgram before it is still carried out.
    bool programStarted = true;
    for (const LinkEffect& effect : decision.effects) {
        if (effect.kind == LinkEffect::Kind::LeaveStayOnTop && !programStarted) {
            continue;
        }
        const bool done = carrier.carryOut(effect);
        if (effect.kind == LinkEffect::Kind::StartProgram) {
            programStarted = done;
        }
    }
}

} // namespace velnor
