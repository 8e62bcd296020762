#include "core/file_units.h"
#include "core/qv_document.h"
#include "core/unwritten_cells.h"
#include "support/qv_documents.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::documentOf;

constexpr std::int32_t metre = fileUnitsPerMetre;

void edit(QvDocument& document, GridCell cell, std::string text)
{
    const CellText change{cell, std::move(text)};
    document.setTexts({&change, 1});
}

TEST(UnwrittenCells, CountTheValueCellsAWriteBackWouldChange)
{
    struct Case
    {
        const char* name;
        std::vector<CellText> edits;
        std::size_t unwritten;
    };
    const std::vector<Case> cases{
        {"no edit", {}, 0},
        {"two values changed", {{{1, 2}, "7"}, {{2, 5}, "-3"}}, 2},
        {"a text that stores the value the file holds", {{{1, 2}, "5.0"}}, 0},
        {"a text whose value falls outside 32 bits", {{{1, 3}, "1e9"}}, 1},
        {"the header row and the fixed columns, which are never written",
         {{{0, 5}, "x"}, {{1, 0}, "9"}, {{2, 1}, "9"}},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = documentOf({5 * metre, 1, 2, 3, 4 * metre, 5, 6, 7});
        document.setTexts(c.edits);
        EXPECT_EQ(unwrittenCellCount(document), c.unwritten);
    }
}

TEST(UnwrittenCells, AWriteBackLeavesNoneAndAnUndoPastItCountsTheCellAgain)
{
    auto document = documentOf({5 * metre, 0, 0, 0});
    const auto before = document.contents(std::vector<CellContent>{{{1, 2}, "", std::nullopt}});
    edit(document, {1, 2}, "8");
    ASSERT_EQ(unwrittenCellCount(document), 1u);

    document.takeStoredValues(document.storedValues().value());
    EXPECT_EQ(unwrittenCellCount(document), 0u);

    // Undo gives the cell its old value back, which the file no longer holds.
    document.setContents(before);
    EXPECT_EQ(unwrittenCellCount(document), 1u);
}

} // namespace
} // namespace tarvel
