#include "textconv_command.h"

#include "core/qv_record.h"
#include "csv_export.h"
#include "utf8_text.h"
#include "values_files/track_files.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace tarvel {
namespace {

// Without the file's name: git hands a textconv a temporary copy of each side, named anew
// every run, and a diff would show that name changing.
void writeNoValues(std::string reason, std::ostream& out)
{
    // One line, whatever the reason holds.
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    out << "tarvel-qv: no QV values to show: " << withReplacementCharacters(reason) << '\n';
}

// The lines of a QV block's values, given in file order.
void writeTextconvLines(std::span<const std::int32_t> values, std::ostream& out)
{
    out << "Record,Forward1,Back1,Forward2,Back2\n";
    // The record number, at most 10 characters, the values and the line feed.
    constexpr std::size_t longestLine = 10 + longestCsvValueFields + 1;
    // Some thousand lines at a time: a million records are not held as text at once.
    constexpr std::size_t recordsAtATime = 4096;
    std::string lines;
    lines.reserve(recordsAtATime * longestLine);
    const std::size_t records = values.size() / valuesPerRecord;
    for (std::size_t r = 0; r < records; ++r) {
        char line[longestLine];
        char* end = std::to_chars(line, line + 10, r + 1).ptr;
        end = csvValueFields(end, values.subspan(r * valuesPerRecord, valuesPerRecord));
        *end++ = '\n';
        lines.append(line, end);
        if ((r + 1) % recordsAtATime == 0 || r + 1 == records) {
            out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
            lines.clear();
        }
    }
}

CommandResult runTextconv(const CommandLine& line, std::ostream& out, std::ostream&)
{
    auto read = readModelFile(line.operands[0]);
    if (const auto* refusal = std::get_if<Refusal>(&read))
        writeNoValues(refusal->reason, out);
    else
        writeTextconvLines(std::get<QvBlock>(read).values, out);
    return exitDone;
}

} // namespace

ToolCommand textconvCommand()
{
    return {"textconv",
            {{"MODEL.3do"}, {}},
            "writes the QV values as lines for git's diff: a header line, then\n"
            "           each record's number and its values in metres as --csv writes\n"
            "           them, without Start. A file with no QV block gives one line that\n"
            "           says why, and exit status 0, so that git shows it\n",
            runTextconv};
}

} // namespace tarvel
