// Any clipboard text pasted into a grid of any size from any current cell: a plan that is not
// refused writes only cells inside the grid, each a piece of the text without TAB, and leaves
// the current cell inside the grid.

#include "block/paste_plan.h"
#include "fuzz_check.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    // The first bytes choose the grid and the current cell; the rest is the clipboard text.
    const tarvel::GridSize grid{1 + data[0] % 64, 1 + data[1] % 8};
    const tarvel::GridCell current{data[2] % grid.rows, data[3] % grid.columns};
    const std::string_view text(reinterpret_cast<const char*>(data) + 4, size - 4);

    const auto plan = tarvel::planPaste(text, current, grid);
    if (!plan) {
        FUZZ_CHECK(plan.failure() == tarvel::pasteWouldTruncate());
        return 0;
    }
    const auto inside = [&](tarvel::GridCell cell) {
        return cell.row >= 0 && cell.row < grid.rows && cell.column >= 0 &&
               cell.column < grid.columns;
    };
    for (const auto& write : plan.value().writes) {
        FUZZ_CHECK(inside(write.cell));
        FUZZ_CHECK(text.find(write.text) != std::string_view::npos);
        FUZZ_CHECK(write.text.find('\t') == std::string_view::npos);
        FUZZ_CHECK(write.cell.column >= current.column && write.cell.row >= current.row);
    }
    FUZZ_CHECK(inside(plan.value().current));
    return 0;
}
