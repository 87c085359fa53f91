#pragma once

#include "links/linkdecision.h"

namespace velnor {

// Who carries a decision's effects out, one at a time: the window, or a test that records them.
class EffectCarrier {
public:
    virtual ~EffectCarrier() = default;
    // Carries one effect out; false only for a program that could not start.
    virtual bool carryOut(const LinkEffect& effect) = 0;

protected:
    EffectCarrier() = default;
    EffectCarrier(const EffectCarrier&) = default;
    EffectCarrier& operator=(const EffectCarrier&) = default;
};

// Carries a decision's effects out in their order, none ending the others early. A program that did
// not start leaves nothing behind the window to make room for: its LeaveStayOnTop is passed over.
void carryOutEffects(const LinkDecision& decision, EffectCarrier& carrier);

} // namespace velnor
