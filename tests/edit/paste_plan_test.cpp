/*
 * Checks the plan made for pasting block text into a grid: which cells receive which texts, where
 * the current cell is left, and when the paste is refused as a whole. Tables of cases go row by
 * row through expectPlan or expectRefused, which both call planPaste against the shared grid and
 * compare the result. Rows and columns count from 0 with the header as row 0, so in that grid row
 * 100 and column 5 are the last ones. The PrintTo overloads serve GoogleTest when it reports a
 * mismatch.
 */
#include "edit/paste_plan.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace tarvel {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of GridCell and outside the unnamed namespace below.
void PrintTo(const GridCell& cell, std::ostream* out)
{
    *out << "(" << cell.row << ", " << cell.column << ")";
}

void PrintTo(const CellText& write, std::ostream* out)
{
    PrintTo(write.cell, out);
    *out << " \"";
    // CR and LF are spelled out as \r and \n, so a cell text that holds a line end still prints on
    // one line of the failure message.
    for (const char character : write.text) {
        if (character == '\r')
            *out << "\\r";
        else if (character == '\n')
            *out << "\\n";
        else
            *out << character;
    }
    *out << "\"";
}

namespace {

// A loaded track of 100 records: the header row and 100 rows of six columns.
constexpr GridSize grid{101, 6};

struct Fits
{
    const char* name;
    std::string text;
    GridCell current;
    // Compared as a whole vector, so the order counts too: row by row in the order of the text,
    // including a second write to the same cell.
    std::vector<CellText> writes;
    GridCell after;
};

void expectPlan(const Fits& paste)
{
    // Adds the case's name to the failures reported until this function returns, since the
    // expectations below don't name it themselves.
    SCOPED_TRACE(paste.name);
    const auto plan = planPaste(paste.text, paste.current, grid);
    // A refusal ends this helper before value() is reached on a failed plan; the caller's loop
    // still goes on to its next case.
    ASSERT_TRUE(plan) << plan.failure().message;
    EXPECT_EQ(plan.value().writes, paste.writes);
    EXPECT_EQ(plan.value().current, paste.after);
}

// The refusal is compared with pasteWouldTruncate() as a whole; its actual title and message are
// pinned once, in the test of the refused blocks.
void expectRefused(std::string_view text, GridCell current, const char* name)
{
    const auto plan = planPaste(text, current, grid);
    ASSERT_FALSE(plan) << name;
    EXPECT_EQ(plan.failure(), pasteWouldTruncate()) << name;
}

TEST(PastePlan, BlockTextLandsFromTheCurrentCellAndLeavesItBelowInTheStartColumn)
{
    // Once the text holds a CR, a field is written when the TAB or CR behind it is reached. In
    // "1\t2\r\n3\t4" from (5, 2) the 4 has neither, so it is not written and the current cell
    // stays where it would have gone, at (6, 3). After the last CR the row moves down one but not
    // past row 100, which is why "1\r\n2\t" there writes row 100 twice.
    const Fits cases[] = {
        {"one cell", "12\r\n", {5, 3}, {{{5, 3}, "12"}}, {6, 3}},
        {"two rows of two",
         "12\t7\r\n3\t40\r\n",
         {5, 2},
         {{{5, 2}, "12"}, {{5, 3}, "7"}, {{6, 2}, "3"}, {{6, 3}, "40"}},
         {7, 2}},
        {"empty fields", "\t\r\n", {5, 4}, {{{5, 4}, ""}, {{5, 5}, ""}}, {6, 4}},
        {"last column and last row",
         "a\tb\tc\td\r\n",
         {100, 2},
         {{{100, 2}, "a"}, {{100, 3}, "b"}, {{100, 4}, "c"}, {{100, 5}, "d"}},
         {100, 2}},
        {"three rows from the third row from the bottom",
         "1\r\n2\r\n3\r\n",
         {98, 4},
         {{{98, 4}, "1"}, {{99, 4}, "2"}, {{100, 4}, "3"}},
         {100, 4}},
        {"no line end after the last row: its last field is dropped",
         "1\t2\r\n3\t4",
         {5, 2},
         {{{5, 2}, "1"}, {{5, 3}, "2"}, {{6, 2}, "3"}},
         {6, 3}},
        {"cells after the last CR on the last row land in it again",
         "1\r\n2\t",
         {100, 2},
         {{{100, 2}, "1"}, {{100, 2}, "2"}},
         {100, 3}},
        {"a CR without LF swallows the next character",
         "1\r23\r\n",
         {5, 2},
         {{{5, 2}, "1"}, {{6, 2}, "3"}},
         {7, 2}},
        {"the swallowed character is a whole code point",
         "1\r\xE2\x82\xAC"
         "2\r\n",
         {5, 2},
         {{{5, 2}, "1"}, {{6, 2}, "2"}},
         {7, 2}},
        {"an LF inside a line is part of the cell",
         "1\n2\t3\r\n",
         {5, 2},
         {{{5, 2}, "1\n2"}, {{5, 3}, "3"}},
         {6, 2}},
        {"texts as they are",
         " -5 \t\xC3\xA4\r\n",
         {5, 2},
         {{{5, 2}, " -5 "}, {{5, 3}, "\xC3\xA4"}},
         {6, 2}},
        {"lines of 3, 2 and 2 cells",
         "a\tb\tc\r\nd\te\r\nf\tg\r\n",
         {5, 3},
         {{{5, 3}, "a"},
          {{5, 4}, "b"},
          {{5, 5}, "c"},
          {{6, 3}, "d"},
          {{6, 4}, "e"},
          {{7, 3}, "f"},
          {{7, 4}, "g"}},
         {8, 3}},
        {"from a header cell", "x\r\n", {0, 5}, {{{0, 5}, "x"}}, {1, 5}},
    };
    for (const auto& paste : cases)
        expectPlan(paste);
}

TEST(PastePlan, TextWithoutCrEndsItsLinesWithLf)
{
    // Without a CR in the text, the last line counts even if no LF follows it: "1\t2\n3\t4" writes
    // its 4 and leaves the current cell in row 7, just as the text with a final LF does.
    const Fits cases[] = {
        {"LF line ends",
         "1\t2\n3\t4\n",
         {5, 2},
         {{{5, 2}, "1"}, {{5, 3}, "2"}, {{6, 2}, "3"}, {{6, 3}, "4"}},
         {7, 2}},
        {"a last line without an end",
         "1\t2\n3\t4",
         {5, 2},
         {{{5, 2}, "1"}, {{5, 3}, "2"}, {{6, 2}, "3"}, {{6, 3}, "4"}},
         {7, 2}},
        {"a single value", "42", {5, 3}, {{{5, 3}, "42"}}, {6, 3}},
        {"one row without an end on the last row",
         "1\t2\t3",
         {100, 3},
         {{{100, 3}, "1"}, {{100, 4}, "2"}, {{100, 5}, "3"}},
         {100, 3}},
        {"an empty line", "\n", {5, 2}, {{{5, 2}, ""}}, {6, 2}},
    };
    for (const auto& paste : cases)
        expectPlan(paste);
}

TEST(PastePlan, EmptyTextWritesNothingAndLeavesTheCurrentCell)
{
    // Even where any block would be refused.
    for (const GridCell current : {GridCell{5, 2}, GridCell{100, 5}}) {
        const auto plan = planPaste("", current, grid);
        ASSERT_TRUE(plan);
        // An empty text differs from "\n", which is one line with one empty field and so does
        // write a cell.
        EXPECT_TRUE(plan.value().writes.empty());
        EXPECT_EQ(plan.value().current, current);
    }
}

TEST(PastePlan, ABlockReachingPastTheGridIsRefused)
{
    const struct
    {
        const char* name;
        std::string text;
        GridCell current;
    } cases[] = {
        {"one column past the last", "a\tb\tc\td\r\n", {5, 3}},
        {"one row past the last", "1\r\n2\r\n3\r\n", {99, 2}},
        {"a line longer than the average", "1\r\n1\t2\t3\t4\t5\r\n1\r\n", {5, 2}},
        {"the longest of lines of 3, 2 and 2 cells", "a\tb\tc\r\nd\te\r\nf\tg\r\n", {5, 4}},
        {"a long line after the last CR", "a\r\nb\r\nc\r\n1\t2\t3\t4\t5", {5, 2}},
        {"LF line ends, one row past the last", "1\n2\n3", {99, 2}},
        {"LF line ends, a line longer than the average", "1\n1\t2\t3\t4\t5\n1", {5, 2}},
    };
    for (const auto& [name, text, current] : cases)
        expectRefused(text, current, name);

    EXPECT_EQ(pasteWouldTruncate(), (Failure{"Paste Error", "Data would be truncated"}));
}

TEST(PastePlan, TheFitTestRoundsTheAverageWidthHalvesToEven)
{
    // A TAB right after a CR is skipped unread but counted: so the average can exceed every line.
    // 5 cells in 2 rows give 2 columns, which fit from column 4; 7 cells in 2 rows give 4, which
    // do not fit from column 3.
    EXPECT_TRUE(planPaste("a\tb\r\tc\r\t", {5, 4}, grid));
    // The longest line, of 3 cells, would fit in columns 3 to 5, so here the rounded average alone
    // refuses the block: 4 columns from column 3 would end at column 6. From column 2 they end at
    // column 5 and the same text is taken.
    expectRefused("a\tb\tc\r\td\te\r\t", {5, 3}, "7 cells in 2 rows from column 3");
    EXPECT_TRUE(planPaste("a\tb\tc\r\td\te\r\t", {5, 2}, grid));
}

TEST(PastePlan, PastesAMegabyteOfBlockText)
{
    constexpr int lines = 100'000;
    std::string text;
    for (int line = 0; line < lines; ++line)
        text += std::to_string(line) + "\t-1\t22\t333\r\n";
    ASSERT_GT(text.size(), 1'000'000u);

    // One row more than there are lines, for the header row: pasted from row 1, the last line
    // lands exactly on the last row.
    const auto plan = planPaste(text, {1, 2}, {lines + 1, 6});
    ASSERT_TRUE(plan);
    const auto& writes = plan.value().writes;
    ASSERT_EQ(writes.size(), 4u * lines);
    EXPECT_EQ(writes.back(), (CellText{{lines, 5}, "333"}));
    EXPECT_EQ(writes[4 * 40'000], (CellText{{40'001, 2}, "40000"}));
    // The block ends on the last row, so the current cell stays in that row instead of moving
    // below it.
    EXPECT_EQ(plan.value().current, (GridCell{lines, 2}));

    expectRefused(text, {2, 2}, "a megabyte one row too many");
}

} // namespace
} // namespace tarvel
