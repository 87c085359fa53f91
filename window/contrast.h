#pragma once

#include <QColor>

namespace velnor {

// The contrast ratio of two colours as WCAG 2.1 defines it, from 1 (none) to 21 (black on white):
// text needs 4.5, controls and focus marks 3.
double contrastRatio(const QColor& a, const QColor& b);

} // namespace velnor
