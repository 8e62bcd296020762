#pragma once

// tarvel-qv info: where a model file's QV block lies and the range of each value column in
// whole metres, as the grid shows them; with a track header file, its length and the start step;
// and, as the programs tell after a load, a second reading that rivals the block read. Given a
// track header file in place of the model file, its track length.

#include "core/qv_block.h"
#include "core/qv_record.h"
#include "tool_command.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

namespace tarvel {

struct InfoRequest
{
    std::filesystem::path modelFile;
    std::optional<std::filesystem::path> trackFile;
    bool json = false;
};

struct ColumnRange
{
    std::int32_t least = 0;
    std::int32_t greatest = 0;

    bool operator==(const ColumnRange&) const = default;
};

struct TrackLengthInfo
{
    std::int32_t trackLength = 0; // whole metres
    std::int32_t startStep = 0;

    bool operator==(const TrackLengthInfo&) const = default;
};

struct QvBlockInfo
{
    QvBlockPlace place;
    int records = 0;
    // Forward1, Back1, Forward2, Back2: the order of the value columns. Nothing in a block without
    // records.
    std::array<std::optional<ColumnRange>, valuesPerRecord> columns;
    std::optional<TrackLengthInfo> track;
    // The smaller block that the bytes also read as, when it rivals the one read.
    std::optional<QvBlockPlace> otherReading;
};

QvBlockInfo qvBlockInfo(const QvBlock& block, std::optional<std::int32_t> trackLength);

ToolCommand infoCommand();

CommandResult runInfo(const InfoRequest& request, std::ostream& out);

} // namespace tarvel
