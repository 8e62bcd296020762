// Any clipboard text pasted into a grid of any size from any current cell: the plan refuses
// exactly when the paste read directly from the block text rules does, and otherwise writes the
// same texts into the same cells in the same order and leaves the same cell current.

#include "edit/paste_plan.h"
#include "fuzz_check.h"
#include "paste_plan_reference.h"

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
    const auto expected = tarvel::reference::paste(text, current, grid);
    FUZZ_CHECK(!plan == expected.refused);
    if (!plan) {
        FUZZ_CHECK(plan.failure() == tarvel::pasteWouldTruncate());
        return 0;
    }
    FUZZ_CHECK(plan.value().writes == expected.writes);
    FUZZ_CHECK(plan.value().current == expected.current);
    return 0;
}
