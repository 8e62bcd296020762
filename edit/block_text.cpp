#include "block_text.h"

namespace tarvel {

std::string blockText(int rows, int columns, const BlockCellText& cellText)
{
    std::string text;
    if (columns <= 0)
        return text;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            text += cellText(row, column);
            // Every row, the last one too, ends with CR LF: spreadsheets on every system read
            // it as a line end, and a last line with its end is not taken for a partial one.
            text += column + 1 < columns ? "\t" : "\r\n";
        }
    }
    return text;
}

bool holdsBlock(std::string_view text)
{
    return text.find_first_of("\t\r\n") != std::string_view::npos;
}

} // namespace tarvel
