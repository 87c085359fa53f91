#pragma once

namespace velnor {

// The zoom steps of the browser's keys. Qt WebEngine zooms a page on Ctrl+wheel by adding or taking
// 0.1 from its zoom factor and refuses a factor outside 0.25 to 5.0; the keys take the same steps and
// stop at those limits instead of refusing the last step. Factors are kept to two decimals, so that
// ten steps in and ten out come back to 1 exactly.
namespace ZoomSteps {

constexpr double Minimum = 0.25;
constexpr double Maximum = 5.0;
constexpr double Step = 0.1;
constexpr double Normal = 1.0;

// One step in or out from factor, within the limits.
double zoomIn(double factor);
double zoomOut(double factor);

} // namespace ZoomSteps

} // namespace velnor
