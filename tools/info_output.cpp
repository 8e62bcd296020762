/*
 * Writes the finished facts about a model file or a track header, as aligned text or as one line
 * of JSON. It computes little beyond record counts and reads no files. Both forms go through the
 * columns in the order of QvBlockInfo, and names reach the JSON by way of jsonString().
 */
#include "info_output.h"

#include "utf8_text.h"

#include <cstdio>

namespace tarvel {
namespace {

std::string_view columnHeader(std::size_t column)
{
    return valueColumnNames[column];
}

// The result is cut at 127 characters, so this is for labels, column names and numbers. Text of
// unknown length, such as a file name, has to be written beside it, as writeField does. Arguments
// go through a C format, so a string must be passed as a const char*.
std::string aligned(const char* format, auto... values)
{
    char line[128];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

void writeField(std::ostream& out, const char* label, const std::string& value)
{
    // The label is padded to 15 characters: "Model file:" has 11 and gets 4 spaces, so the values
    // line up. A label of 15 or more would run into its value.
    out << aligned("%-15s", label) << value << '\n';
}

} // namespace

void writeInfoText(const std::filesystem::path& modelFile, const QvBlockInfo& info,
                   std::ostream& out)
{
    writeField(out, "Model file:", shownName(modelFile));
    writeField(out, "Block offset:", std::to_string(info.place.tagOffset));
    writeField(out, "Values offset:", std::to_string(info.place.valuesOffset()));
    writeField(out, "Value count:", std::to_string(info.place.valueCount));
    writeField(out, "Records:", std::to_string(info.records));
    if (info.track) {
        writeField(out, "Track length:", std::to_string(info.track->trackLength) + " m");
        writeField(out, "Start step:", std::to_string(info.track->startStep) + " m");
    }
    // The place holds a count of values, so it is divided to give records: 120 values at four a
    // record are 30.
    if (const auto& other = info.otherReading)
        writeField(out, "Also reads as:",
                   std::to_string(other->valueCount / valuesPerRecord) + " records from byte " +
                       std::to_string(other->tagOffset) +
                       ", inside the block read; check it before writing back");
    out << '\n' << aligned("%-10s %10s %10s", "Metres", "Least", "Greatest") << '\n';
    for (std::size_t column = 0; column < info.columns.size(); ++column) {
        // The copy provides the terminating null that "%s" needs, which a string_view does not
        // promise.
        const std::string header(columnHeader(column));
        if (const auto& range = info.columns[column])
            out << aligned("%-10s %10d %10d", header.c_str(), range->least, range->greatest);
        else
            out << aligned("%-10s %10s %10s", header.c_str(), "-", "-");
        out << '\n';
    }
}

void writeInfoJson(const std::filesystem::path& modelFile, const QvBlockInfo& info,
                   std::ostream& out)
{
    out << "{\"modelFile\":" << jsonString(shownName(modelFile))
        << ",\"blockOffset\":" << info.place.tagOffset
        << ",\"valuesOffset\":" << info.place.valuesOffset()
        << ",\"valueCount\":" << info.place.valueCount << ",\"records\":" << info.records;
    // Without a track file these two keys are left out altogether, and so is otherReading below
    // when there is none. The columns differ: each key is written, with null for a missing range,
    // so a reader finds the same columns for a block without records.
    if (info.track)
        out << ",\"trackLength\":" << info.track->trackLength
            << ",\"startStep\":" << info.track->startStep;
    if (const auto& other = info.otherReading)
        out << ",\"otherReading\":{\"blockOffset\":" << other->tagOffset
            << ",\"valueCount\":" << other->valueCount
            << ",\"records\":" << other->valueCount / valuesPerRecord << '}';
    out << ",\"columns\":{";
    for (std::size_t column = 0; column < info.columns.size(); ++column) {
        out << (column == 0 ? "" : ",") << jsonString(columnHeader(column)) << ':';
        if (const auto& range = info.columns[column])
            out << "{\"least\":" << range->least << ",\"greatest\":" << range->greatest << '}';
        else
            out << "{\"least\":null,\"greatest\":null}";
    }
    // The first brace closes "columns", the second the whole object.
    out << "}}\n";
}

void writeTrackText(const std::filesystem::path& trackFile, std::int32_t trackLength,
                    std::ostream& out)
{
    writeField(out, "Track file:", shownName(trackFile));
    writeField(out, "Track length:", std::to_string(trackLength) + " m");
}

void writeTrackJson(const std::filesystem::path& trackFile, std::int32_t trackLength,
                    std::ostream& out)
{
    out << "{\"trackFile\":" << jsonString(shownName(trackFile))
        << ",\"trackLength\":" << trackLength << "}\n";
}

// Returns the text with its surrounding quotes, so callers add none. Bytes from 0x80 up pass
// through unchanged, which keeps UTF-8 sequences whole.
std::string jsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            // The cast matters where char is signed: byte 0xC3 would be negative there and be
            // taken for a control character.
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

} // namespace tarvel
