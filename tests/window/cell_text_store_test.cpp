/*
 * Sets, overwrites and resizes the texts of a grid and checks that each cell gives back its latest
 * one. The constructor takes columns before rows, while text and setText take the row first.
 */
#include "window/cell_text_store.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

namespace tarvel {
namespace {

TEST(CellTextStore, RowsAddedAreEmptyAndRowsKeptKeepTheirTexts)
{
    CellTextStore store(3, 2);
    store.setText(0, 0, "Rec#");
    store.setText(1, 2, "-15");
    store.setRowCount(5);
    EXPECT_EQ(store.text(0, 0), "Rec#");
    EXPECT_EQ(store.text(1, 2), "-15");
    EXPECT_EQ(store.text(4, 2), "");

    // Shrinking drops the text of row 1 for good: growing again must not bring "-15" back.
    store.setRowCount(1);
    store.setRowCount(2);
    EXPECT_EQ(store.text(0, 0), "Rec#");
    EXPECT_EQ(store.text(1, 2), "");
}

TEST(CellTextStore, ManyEditsKeepEveryCellsLatestText)
{
    // Edits that shrink, grow and repeat force the buffer to be packed again and again.
    CellTextStore store(6, 500);
    std::map<std::pair<int, int>, std::string> expected;
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(20261220);
    for (int edit = 0; edit < 200000; ++edit) {
        const int row = static_cast<int>(random() % 500);
        const int column = static_cast<int>(random() % 6);
        const std::string text(random() % 40, static_cast<char>('a' + random() % 26));
        store.setText(row, column, text);
        expected[{row, column}] = text;
        // Setting the count it already has must lose nothing.
        if (edit % 50000 == 0)
            store.setRowCount(500);
    }
    for (const auto& [cell, text] : expected)
        ASSERT_EQ(store.text(cell.first, cell.second), text);
}

TEST(CellTextStore, ACellMayTakeTheTextOfAnother)
{
    CellTextStore store(2, 1);
    store.setText(0, 0, "a text long enough to need a place of its own");
    // The argument comes from the store itself, so it must survive whatever setText does to the
    // buffer.
    store.setText(0, 1, store.text(0, 0));
    EXPECT_EQ(store.text(0, 1), "a text long enough to need a place of its own");
}

} // namespace
} // namespace tarvel
