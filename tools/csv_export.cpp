#include "csv_export.h"

#include "core/qv_record.h"
#include "values_files/values_file.h"

#include <charconv>

namespace tarvel {

std::string csvExportText(std::span<const std::int32_t> values, std::int32_t startStep)
{
    const std::size_t records = values.size() / valuesPerRecord;
    std::string text(csvHeader);
    text += "\r\n";
    // Record and start: at most 10 and 20 characters and a separator; the values; CR LF.
    constexpr std::size_t longestLine = 10 + 20 + 1 + longestCsvValueFields + 2;
    // Reserved for the longest lines: pages the text never reaches are never touched.
    text.reserve(text.size() + records * longestLine);
    for (std::size_t r = 0; r < records; ++r) {
        char line[longestLine];
        char* end = std::to_chars(line, line + 10, r + 1).ptr;
        *end++ = ',';
        end = std::to_chars(end, end + 20, static_cast<std::int64_t>(r) * startStep).ptr;
        end = csvValueFields(end, values.subspan(r * valuesPerRecord, valuesPerRecord));
        *end++ = '\r';
        *end++ = '\n';
        text.append(line, end);
    }
    return text;
}

char* csvValueFields(char* at, std::span<const std::int32_t> record)
{
    for (int column = 0; column < valueColumnCount; ++column) {
        *at++ = ',';
        at = shortestMetres(at, record[static_cast<std::size_t>(placeOfValueColumn(column))]);
    }
    return at;
}

} // namespace tarvel
