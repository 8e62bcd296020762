/*
 * Checks how a loaded block of stored values and a track length become the texts of a grid, and
 * what texts given to cells do afterwards. A test loads a block, may hand over texts through
 * giveTexts, then reads single cells or whole rows back. The header row and the two left columns
 * are fixed cells: their texts show in the grid but do not reach the stored values or the export.
 * Texts for a record's row come after the load that creates the row, since an unloaded model has
 * the header row alone.
 */
#include "../../support/gui_driver.h"
#include "../../support/metre.h"
#include "../../support/qt_printers.h"
#include "core/qv_export.h"
#include "core/value_reading.h"
#include "window/grid_view/qv_document_model.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tarvel {
namespace {

using test::metre;

std::vector<std::string> rowTexts(const QvDocumentModel& model, int row)
{
    std::vector<std::string> texts;
    for (int column = 0; column < gridColumnCount; ++column)
        texts.push_back(model.text({row, column}));
    return texts;
}

void giveTexts(QvDocumentModel& model, std::vector<CellText> texts)
{
    test::setTexts(model, texts);
}

TEST(QvDocumentModelCells, AGridCellShowsTheValueCellOfItsRowsRecordAndItsColumn)
{
    // Value cells count records and values from 0, while the grid puts a header row above them and
    // two fixed columns to their left. Grid cell {12, 4} is therefore value cell {11, 2}. Column
    // 6, one past the last column, has no value cell either.
    const struct
    {
        GridCell cell;
        std::optional<ValueCell> shown;
    } cases[] = {
        {{1, 2}, ValueCell{0, 0}},   {{1, 3}, ValueCell{0, 1}}, {{1, 5}, ValueCell{0, 3}},
        {{12, 4}, ValueCell{11, 2}}, {{0, 2}, std::nullopt},    {{0, 5}, std::nullopt},
        {{4, 0}, std::nullopt},      {{4, 1}, std::nullopt},    {{4, 6}, std::nullopt},
    };
    for (const auto& [cell, shown] : cases) {
        SCOPED_TRACE(testing::Message() << cell.row << ", " << cell.column);
        EXPECT_EQ(valueCellOf(cell), shown);
        if (shown) {
            EXPECT_EQ(gridCellOf(*shown), cell);
        }
    }
}

TEST(QvDocumentModelCells, ShowsHeadersRecordNumbersStartsAndValuesFlooredToWholeMetres)
{
    QvDocumentModel model;
    // The two middle values of a record change places on the way to the grid: the third, -1, shows
    // under Back1, and the second, 5 * metre + 1, under Forward2. Rounding goes down, not toward
    // zero, so -metre - 1 shows as "-2". Two records on 101 m put the second start at 50.5, shown
    // as " 50" with a space where a minus sign would stand.
    model.load({{8, 8},
                {5 * metre, 5 * metre + 1, -1, metre - 1, //
                 12 * metre + 13780, 0, -metre - 1, 2147483647}},
               101);
    EXPECT_EQ(model.gridRowCount(), 3);
    EXPECT_EQ(rowTexts(model, 0), (std::vector<std::string>{"Rec#", "Start", "Forward1", "Back1",
                                                            "Forward2", "Back2"}));
    EXPECT_EQ(rowTexts(model, 1), (std::vector<std::string>{"1", " 0", "5", "-1", "5", "0"}));
    EXPECT_EQ(rowTexts(model, 2),
              (std::vector<std::string>{"2", " 50", "12", "-2", "0", "109092"}));
}

TEST(QvDocumentModelCells, BeforeAnyLoadItHoldsTheHeaderRowAlone)
{
    const QvDocumentModel model;
    EXPECT_EQ(model.gridRowCount(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.text({0, 5}), "Back2");
}

TEST(QvDocumentModelCells, AFixedCellTakesTheLastTextGivenAndATextItShowsAnywayIsNoEdit)
{
    QvDocumentModel model;
    model.load({{8, 4}, {metre, 2 * metre, 3 * metre, 4 * metre}}, 10);
    // Cell {0, 5} is named twice in one list, and the later "B3" wins over "B2".
    giveTexts(model, {{{1, 0}, "x"}, {{0, 5}, "B2"}, {{1, 2}, "12.5"}, {{0, 5}, "B3"}});
    EXPECT_EQ(rowTexts(model, 0),
              (std::vector<std::string>{"Rec#", "Start", "Forward1", "Back1", "Forward2", "B3"}));
    EXPECT_EQ(rowTexts(model, 1), (std::vector<std::string>{"x", " 0", "12.5", "3", "2", "4"}));
    ASSERT_TRUE(model.edit({1, 0}).has_value());
    // Of the three cells changed only {1, 2} holds a value, so the document counts one edit
    // although the model also reports one for {1, 0}.
    EXPECT_EQ(model.document().editCount(), 1u);

    // Back to the texts the cells showed: no edit is left.
    giveTexts(model, {{{1, 0}, "1"}, {{0, 5}, "Back2"}});
    EXPECT_FALSE(model.edit({1, 0}).has_value());
    EXPECT_FALSE(model.edit({0, 5}).has_value());
    // The texts passed in only name the cells; each comes back with the text its cell shows now.
    EXPECT_EQ(model.fixedTexts(std::vector<CellText>{{{1, 0}, ""}, {{0, 5}, ""}}),
              (std::vector<CellText>{{{1, 0}, "1"}, {{0, 5}, "Back2"}}));
}

TEST(QvDocumentModelCells, TextsOfTheHeaderRowAndTheFixedColumnsAreNeverWrittenNorExported)
{
    QvDocumentModel model;
    model.load({{8, 4}, {metre, 2, 3, 4}}, 0);
    // Nor refused, nor listed: a text out of a value's range there is no value.
    giveTexts(model,
              {{{0, 2}, "99"}, {{0, 3}, "1e20"}, {{0, 5}, "x,y"}, {{1, 0}, "1e20"}, {{1, 1}, "a"}});
    const auto& document = model.document();
    EXPECT_EQ(document.storedValues().value(), (std::vector<std::int32_t>{metre, 2, 3, 4}));
    // The stored 2, 3 and 4 are less than a metre each and are exported as 0.
    EXPECT_EQ(qvExportText(document).value(), "1 0 0 0 \r\n");
    EXPECT_EQ(notPlainNumbers(document, 5).count, 0u);
    for (const int column : {0, 1})
        EXPECT_FALSE(model.data(model.index(0, column), QvDocumentModel::UnwrittenRole).toBool())
            << column;
}

TEST(QvDocumentModelCells, ALoadKeepsTheHeaderRowsTextsAndStartsTheRecordsRowsAnew)
{
    QvDocumentModel model;
    model.load({{8, 8}, std::vector<std::int32_t>(8, 0)}, 0);
    giveTexts(model, {{{0, 5}, "typed"}, {{2, 3}, "9"}, {{2, 1}, "far"}});
    model.load({{100, 4}, {metre, metre, metre, metre}}, 40);

    EXPECT_EQ(model.gridRowCount(), 2);
    EXPECT_EQ(model.text({0, 5}), "typed");
    EXPECT_EQ(rowTexts(model, 1), (std::vector<std::string>{"1", " 0", "1", "1", "1", "1"}));
    EXPECT_EQ(model.document().editCount(), 0u);
    // A second record would start 40 m on: the fixed text of the old second row is gone.
    model.load({{100, 8}, std::vector<std::int32_t>(8, 0)}, 80);
    EXPECT_EQ(model.text({2, 1}), " 40");
}

} // namespace
} // namespace tarvel
