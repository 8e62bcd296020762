#include "shortest_metres.h"

#include "file_units.h"
#include "store_rule.h"

#include <charconv>
#include <cstdlib>

namespace tarvel {
namespace {

constexpr std::int64_t powerOfTen(int exponent)
{
    std::int64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// `scaled` (the metres times 10^decimals) as a decimal with `decimals` places and "0" before
// the point.
template <int decimals> char* decimalText(char* at, std::int64_t scaled)
{
    constexpr std::int64_t scale = powerOfTen(decimals);
    if (scaled < 0) {
        *at++ = '-';
        scaled = -scaled;
    }
    at = std::to_chars(at, at + 8, scaled / scale).ptr;
    if constexpr (decimals > 0) {
        *at++ = '.';
        auto fraction = scaled % scale;
        for (int i = decimals - 1; i >= 0; --i) {
            at[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        at += decimals;
    }
    return at;
}

// The nearest number of `decimals` places to the metres of `fileUnits`, times 10^decimals;
// 19685 being odd, none lies halfway.
template <int decimals> std::int64_t nearestScaled(std::int32_t fileUnits)
{
    constexpr std::int64_t scale = powerOfTen(decimals);
    const std::int64_t magnitude = std::llabs(std::int64_t{fileUnits});
    const std::int64_t nearest =
        (2 * magnitude * scale + fileUnitsPerMetre) / (2 * std::int64_t{fileUnitsPerMetre});
    return fileUnits < 0 ? -nearest : nearest;
}

// Whether the store rule reads the nearest number of `decimals` places back as `fileUnits`. The
// scale is a constant, so that the divisions are multiplications.
template <int decimals> bool readsBack(std::int32_t fileUnits)
{
    constexpr std::int64_t scale = powerOfTen(decimals);
    const std::int64_t nearest = nearestScaled<decimals>(fileUnits);
    // The store rule takes that number times 19685 to the nearest file unit: twice its distance
    // from the value, in units of 1/scale file unit.
    const std::int64_t distance =
        2 * std::llabs(nearest * fileUnitsPerMetre - std::int64_t{fileUnits} * scale);
    if (distance != scale)
        return distance < scale;
    // Exactly half a unit away: the store rule's own reckoning, halves to even, decides.
    char text[longestMetresText];
    const char* end = decimalText<decimals>(text, nearest);
    return storedFileUnits({text, static_cast<std::size_t>(end - text)}) == fileUnits;
}

} // namespace

ShortestDecimal shortestDecimal(std::int32_t fileUnits)
{
    // A number of fewer places is also one of more, so fewer places read back only where more
    // do: from four places down, as long as they read back.
    if (!readsBack<4>(fileUnits))
        return {nearestScaled<5>(fileUnits), 5};
    if (!readsBack<3>(fileUnits))
        return {nearestScaled<4>(fileUnits), 4};
    if (!readsBack<2>(fileUnits))
        return {nearestScaled<3>(fileUnits), 3};
    if (!readsBack<1>(fileUnits))
        return {nearestScaled<2>(fileUnits), 2};
    if (!readsBack<0>(fileUnits))
        return {nearestScaled<1>(fileUnits), 1};
    return {nearestScaled<0>(fileUnits), 0};
}

char* shortestMetres(char* at, std::int32_t fileUnits)
{
    const auto [scaled, decimals] = shortestDecimal(fileUnits);
    switch (decimals) {
    case 5:
        return decimalText<5>(at, scaled);
    case 4:
        return decimalText<4>(at, scaled);
    case 3:
        return decimalText<3>(at, scaled);
    case 2:
        return decimalText<2>(at, scaled);
    case 1:
        return decimalText<1>(at, scaled);
    default:
        return decimalText<0>(at, scaled);
    }
}

std::string shortestMetres(std::int32_t fileUnits)
{
    char text[longestMetresText];
    return {text, shortestMetres(text, fileUnits)};
}

} // namespace tarvel
