#include "csv_export.h"

#include "core/file_units.h"
#include "core/qv_record.h"
#include "core/store_rule.h"
#include "values_file.h"

#include <charconv>
#include <cstdlib>

namespace tarvel {
namespace {

constexpr int mostDecimals = 5;

// `scaled` (the metres times 10^decimals) as a decimal with `decimals` places, "0" before the
// point, no trailing zeros beyond those the scale gives.
char* decimalText(char* at, std::int64_t scaled, int decimals)
{
    if (scaled < 0) {
        *at++ = '-';
        scaled = -scaled;
    }
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    at = std::to_chars(at, at + 8, scaled / scale).ptr;
    if (decimals == 0)
        return at;
    *at++ = '.';
    auto fraction = scaled % scale;
    for (int i = decimals - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return at + decimals;
}

} // namespace

char* shortestMetres(char* at, std::int32_t fileUnits)
{
    const std::int64_t magnitude = std::llabs(std::int64_t{fileUnits});
    std::int64_t scale = 1;
    for (int decimals = 0; decimals <= mostDecimals; ++decimals, scale *= 10) {
        // The nearest number of `decimals` places; 19685 being odd, none lies halfway.
        const std::int64_t nearest =
            (2 * magnitude * scale + fileUnitsPerMetre) / (2 * std::int64_t{fileUnitsPerMetre});
        // The store rule takes that number times 19685 to the nearest file unit: twice its
        // distance from the value, in units of 1/scale file unit.
        const std::int64_t distance =
            2 * std::llabs(nearest * fileUnitsPerMetre - magnitude * scale);
        if (distance > scale)
            continue;
        char* end = decimalText(at, fileUnits < 0 ? -nearest : nearest, decimals);
        // Exactly half a unit away: the store rule's own reckoning, halves to even, decides.
        if (distance == scale &&
            storedFileUnits({at, static_cast<std::size_t>(end - at)}) != fileUnits)
            continue;
        return end;
    }
    // Five decimals are always within a tenth of a unit; this is never reached.
    return decimalText(at, 0, 0);
}

std::string csvExportText(std::span<const std::int32_t> values, std::int32_t startStep)
{
    const std::size_t records = values.size() / valuesPerRecord;
    std::string text(csvHeader);
    text += "\r\n";
    // Record and start: at most 10 and 20 characters; four values; six separators and CR LF.
    constexpr std::size_t longestLine = 10 + 20 + valuesPerRecord * longestMetresText + 8;
    text.reserve(text.size() + records * 40);
    for (std::size_t r = 0; r < records; ++r) {
        char line[longestLine];
        char* end = std::to_chars(line, line + 10, r + 1).ptr;
        *end++ = ',';
        end = std::to_chars(end, end + 20, static_cast<std::int64_t>(r) * startStep).ptr;
        const auto record = values.subspan(r * valuesPerRecord, valuesPerRecord);
        for (int column = firstValueColumn; column < gridColumnCount; ++column) {
            *end++ = ',';
            end =
                shortestMetres(end, record[static_cast<std::size_t>(*valueIndexOfColumn(column))]);
        }
        *end++ = '\r';
        *end++ = '\n';
        text.append(line, end);
    }
    return text;
}

} // namespace tarvel
