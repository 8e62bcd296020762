/*
 * Chooses a round step for an axis and lists its multiples between the ends.
 */
#include "axis_ticks.h"

#include <cmath>

namespace tarvel {
namespace {

double tickStep(double range, int most)
{
    const double rough = range / most;
    // A range of 70 in at most 5 parts gives rough 14 and power 10, so the step is 20.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (step * power >= rough)
            return step * power;
    return 10 * power;
}

} // namespace

AxisTicks axisTicks(double low, double high, int most)
{
    AxisTicks ticks;
    ticks.step = tickStep(high - low, most);
    // The 1e-9 absorbs rounding in the logarithm, so that 0.01 gets 2 decimals, not 3.
    ticks.decimals =
        ticks.step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(ticks.step) - 1e-9));
    for (double tick = std::ceil(low / ticks.step) * ticks.step; tick <= high; tick += ticks.step)
        ticks.at.push_back(tick);
    return ticks;
}

double labelledValue(double tick, double step)
{
    return std::abs(tick) < step / 2 ? 0.0 : tick;
}

} // namespace tarvel
