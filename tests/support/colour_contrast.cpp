/*
 * Reckons contrast by making each colour channel linear, weighting the three into a luminance, and
 * dividing the lighter by the darker.
 */
#include "colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace tarvel::test {

double contrast(const QColor& one, const QColor& other)
{
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double first = luminance(one);
    const double second = luminance(other);
    // Sorting makes the arguments' order irrelevant; black on white gives 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

} // namespace tarvel::test
