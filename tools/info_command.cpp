/*
 * Gathers the facts about a QV block into one QvBlockInfo and hands it to the text or the JSON
 * writer. runInfo reads the track length first, if a track file is given, and then the block.
 * Output starts once both reads have succeeded, so a refusal leaves `out` untouched.
 */
#include "info_command.h"

#include "core/display_rule.h"
#include "core/nested_qv_block.h"
#include "core/track_header.h"
#include "info_output.h"

#include <algorithm>

namespace tarvel {
namespace {

constexpr int firstValueColumn = 2;

} // namespace

QvBlockInfo qvBlockInfo(const QvBlock& block, std::optional<std::int32_t> trackLength)
{
    QvBlockInfo info{
        block.place, static_cast<int>(block.values.size() / valuesPerRecord), {}, {}, {}};
    // The display rule keeps the order of values, so the least value shows the least metres.
    std::array<std::optional<ColumnRange>, valuesPerRecord> fileUnits;
    for (std::size_t i = 0; i < block.values.size(); ++i) {
        // The place within the record picks the range: with four values to a record, value 6
        // counts towards range 6 % 4 = 2.
        auto& range = fileUnits[i % valuesPerRecord];
        const auto value = block.values[i];
        // The first value sets both ends; a start from zero would show a least of 0 for a column
        // of positive values.
        if (!range)
            range = ColumnRange{value, value};
        range->least = std::min(range->least, value);
        range->greatest = std::max(range->greatest, value);
    }
    for (std::size_t k = 0; k < valuesPerRecord; ++k) {
        // Ranges are gathered in the block's order but shown in the grid's: grid column 3 goes to
        // index 3 - 2 = 1.
        const auto column = static_cast<std::size_t>(gridColumnOfValue[k] - firstValueColumn);
        if (const auto& range = fileUnits[k])
            info.columns[column] =
                ColumnRange{metresShown(range->least), metresShown(range->greatest)};
    }
    if (trackLength)
        info.track = TrackLengthInfo{*trackLength, startStep(*trackLength, block.place.valueCount)};
    info.otherReading = nestedQvBlock(block);
    return info;
}

std::optional<Refusal> runInfo(const InfoRequest& request, std::ostream& out)
{
    std::optional<std::int32_t> trackLength;
    if (request.trackFile) {
        const auto length = readTrackLength(*request.trackFile);
        if (!length)
            return refusalOf(*request.trackFile, length.failure());
        trackLength = length.value();
    }
    const auto block = readQvBlock(request.modelFile);
    if (!block)
        return refusalOf(request.modelFile, block.failure());

    const auto info = qvBlockInfo(block.value(), trackLength);
    if (request.json)
        writeInfoJson(request.modelFile, info, out);
    else
        writeInfoText(request.modelFile, info, out);
    return std::nullopt;
}

} // namespace tarvel
