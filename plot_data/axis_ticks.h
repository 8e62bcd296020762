#pragma once

// The ticks of one of the plot's axes: a step of 1, 2 or 5 times a power of ten that cuts the
// axis into at most as many parts as it has room for, and the ticks at the multiples of that
// step along it.

#include <vector>

namespace tarvel {

struct AxisTicks
{
    double step = 1;
    // As many decimals as the step has.
    int decimals = 0;
    // From the first multiple of the step at or above the axis's low end up to its high end.
    std::vector<double> at;
};

// An axis from `low` to `high` (above `low`), cut into at most `most` parts.
AxisTicks axisTicks(double low, double high, int most);

// A tick's value as its label shows it: one that misses 0 only by the sum's rounding is 0.
double labelledValue(double tick, double step);

} // namespace tarvel
