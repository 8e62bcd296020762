/*
 * Checks how blockText joins the cells it fetches through a callback into tab-separated rows, each
 * ended by CR LF, and what it gives when there are no cells.
 */
#include "edit/block_text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarvel {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string blockTextOf(const Rows& rows)
{
    // The first row sets the width for all: a shorter row would make at() throw, and extra cells
    // in a longer one would be left out.
    const int columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    return blockText(static_cast<int>(rows.size()), columns,
                     [&](int row, int column) { return rows.at(row).at(column); });
}

TEST(BlockText, JoinsCellsWithTabAndEndsEveryRowWithCrLf)
{
    const struct
    {
        const char* name;
        Rows rows;
        std::string text;
    } cases[] = {
        {"one cell", {{"12"}}, "12\r\n"},
        {"one empty cell", {{""}}, "\r\n"},
        {"one row of three", {{"5", "", "-7"}}, "5\t\t-7\r\n"},
        {"two rows", {{"12", "7"}, {"3", "40"}}, "12\t7\r\n3\t40\r\n"},
        {"texts as they are", {{" 1 ", "a\"b", "\xC3\xBC"}}, " 1 \ta\"b\t\xC3\xBC\r\n"},
    };
    for (const auto& [name, rows, text] : cases)
        EXPECT_EQ(blockTextOf(rows), text) << name;
}

TEST(BlockText, ABlockWithoutCellsIsTheEmptyText)
{
    const auto never = [](int, int) -> std::string {
        ADD_FAILURE() << "a cell of an empty block was read";
        return {};
    };
    EXPECT_EQ(blockText(0, 4, never), "");
    // Three rows of no columns give no line ends either.
    EXPECT_EQ(blockText(3, 0, never), "");
}

} // namespace
} // namespace tarvel
