/*
 * Gathers what is to be told of a model file into a QvBlockInfo and hands it to the text or JSON
 * writer. qvBlockInfo() does the computing without any output, while runInfo() reads the files and
 * picks the writer. A track header file given in place of the model file takes a shorter path that
 * reports its length alone.
 */
#include "info_command.h"

#include "core/display_rule.h"
#include "core/nested_qv_block.h"
#include "core/track_header.h"
#include "info_output.h"
#include "values_files/track_files.h"

#include <algorithm>

namespace tarvel {
namespace {

CommandResult runInfoLine(const CommandLine& line, std::ostream& out, std::ostream&)
{
    return runInfo({line.operands[0], line.value("--track"), line.has("--json")}, out);
}

} // namespace

ToolCommand infoCommand()
{
    return {"info",
            {{"MODEL.3do"}, {{"--track", "TRACK.trk"}, {"--json", ""}}},
            "where the QV block lies, and the least and greatest value of each\n"
            "           column in whole metres; --track adds the track length and the\n"
            "           start step; --json prints one JSON object. Given a track header\n"
            "           file (.trk), its track length\n",
            runInfoLine};
}

QvBlockInfo qvBlockInfo(const QvBlock& block, std::optional<std::int32_t> trackLength)
{
    QvBlockInfo info{
        block.place, static_cast<int>(block.values.size() / valuesPerRecord), {}, {}, {}};
    // The display rule keeps the order of values, so the least value shows the least metres.
    std::array<std::optional<ColumnRange>, valuesPerRecord> fileUnits;
    for (std::size_t i = 0; i < block.values.size(); ++i) {
        // Values of the columns alternate, so the remainder gives the place within the record:
        // with four values a record, index 5 is place 1 of the second record.
        auto& range = fileUnits[i % valuesPerRecord];
        const auto value = block.values[i];
        // The first value sets both ends. Starting from 0 instead would give a column holding 5
        // and 9 a least value of 0.
        if (!range)
            range = ColumnRange{value, value};
        range->least = std::min(range->least, value);
        range->greatest = std::max(range->greatest, value);
    }
    for (std::size_t k = 0; k < valuesPerRecord; ++k) {
        // Ranges were gathered by place in the file but are kept by column. A place without a
        // value leaves its column empty, which the writers show as missing.
        const auto column = static_cast<std::size_t>(valueColumnOfPlace[k]);
        if (const auto& range = fileUnits[k])
            info.columns[column] =
                ColumnRange{metresShown(range->least), metresShown(range->greatest)};
    }
    if (trackLength)
        info.track = TrackLengthInfo{*trackLength, startStep(*trackLength, block.place.valueCount)};
    info.otherReading = nestedQvBlock(block);
    return info;
}

CommandResult runInfo(const InfoRequest& request, std::ostream& out)
{
    // The first operand is tried as a track header before anything else. A failure here is not
    // reported, as it is the normal case for a model file; on success --track is not looked at.
    if (const auto length = readTrackLength(request.modelFile)) {
        if (request.json)
            writeTrackJson(request.modelFile, length.value(), out);
        else
            writeTrackText(request.modelFile, length.value(), out);
        return exitDone;
    }
    std::optional<std::int32_t> trackLength;
    if (request.trackFile) {
        const auto length = readTrackLength(*request.trackFile);
        // Here a failure does end the run, since the file was named as a track header.
        if (!length)
            return refusalOf(*request.trackFile, length.failure());
        trackLength = length.value();
    }
    const auto read = readModelFile(request.modelFile);
    if (const auto* refusal = std::get_if<Refusal>(&read))
        return *refusal;

    const auto info = qvBlockInfo(std::get<QvBlock>(read), trackLength);
    if (request.json)
        writeInfoJson(request.modelFile, info, out);
    else
        writeInfoText(request.modelFile, info, out);
    return exitDone;
}

} // namespace tarvel
