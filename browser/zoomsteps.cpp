/*
 * Rounds a stepped factor to two decimals, then clamps it, so 4.95 plus a step gives 5.0, not
 * 5.05.
 */
#include "browser/zoomsteps.h"

#include <algorithm>
#include <cmath>

namespace velnor::ZoomSteps {

namespace {

double bounded(double factor) {
    return std::clamp(std::round(factor * 100.0) / 100.0, Minimum, Maximum);
}

} // namespace

double zoomIn(double factor) {
    return bounded(factor + Step);
}

double zoomOut(double factor) {
    return bounded(factor - Step);
}

} // namespace velnor::ZoomSteps
