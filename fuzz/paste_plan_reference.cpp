/*
 * Works out a paste from its arguments alone, keeping nothing between calls. Both passes depend on
 * the one choice of line end made at the start, and a refusal in either gives back no writes and
 * the cell it began with.
 */
#include "paste_plan_reference.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace tarvel::reference {
namespace {

// The bytes of the UTF-8 character at `at`: as many as its first byte announces, fewer where
// a byte that cannot continue it or the text's end comes first. A byte that announces nothing
// is a character of its own.
std::size_t characterBytes(std::string_view text, std::size_t at)
{
    const auto first = static_cast<unsigned char>(text[at]);
    std::size_t announced = 1;
    if ((first & 0xE0) == 0xC0)
        announced = 2;
    else if ((first & 0xF0) == 0xE0)
        announced = 3;
    else if ((first & 0xF0) == 0xF0)
        announced = 4;
    std::size_t bytes = 1;
    while (bytes < announced && at + bytes < text.size() &&
           (static_cast<unsigned char>(text[at + bytes]) & 0xC0) == 0x80)
        ++bytes;
    return bytes;
}

} // namespace

Paste paste(std::string_view text, GridCell current, GridSize grid)
{
    const bool blockText = text.find('\r') != std::string_view::npos;
    const char lineEnd = blockText ? '\r' : '\n';

    std::int64_t rows = 0;
    std::int64_t cells = 0;
    for (const char c : text) {
        if (c == lineEnd)
            ++rows;
        if (c == lineEnd || c == '\t')
            ++cells;
    }
    // Block text gets no such row: what follows its last CR and the character after that is
    // written only as far as a TAB ends it.
    const bool openLastLine = !blockText && !text.empty() && text.back() != '\n';
    if (openLastLine) {
        ++rows;
        ++cells;
    }
    Paste result{false, {}, current};
    if (rows == 0)
        return result;
    // The average line, rounded, a half going to the even number by default: 7 cells in 3 rows
    // make 2 columns.
    const auto columns = static_cast<std::int64_t>(
        std::nearbyint(static_cast<double>(cells) / static_cast<double>(rows)));
    if (current.column + columns > grid.columns || current.row + rows > grid.rows)
        return {true, {}, current};

    const int startColumn = current.column;
    GridCell& at = result.current;
    std::string gathered;
    const auto endLine = [&] {
        result.writes.push_back({at, gathered});
        gathered.clear();
        // Stays on the grid's last row, so a paste that reaches the bottom leaves a cell of the
        // grid current.
        if (at.row + 1 <= grid.rows - 1)
            ++at.row;
        at.column = startColumn;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\t') {
            result.writes.push_back({at, gathered});
            gathered.clear();
            // The average can hide a long line: lines of 3 and 1 cells count as 2 columns and fit
            // from column 3 of 5, but the first line's second TAB reaches column 5.
            if (++at.column >= grid.columns)
                return {true, {}, current};
        } else if (c == lineEnd) {
            endLine();
            if (blockText && i + 1 < text.size())
                i += characterBytes(text, i + 1);
        } else {
            gathered += c;
        }
    }
    if (openLastLine)
        endLine();
    return result;
}

} // namespace tarvel::reference
