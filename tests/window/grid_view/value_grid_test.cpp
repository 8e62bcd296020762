/*
 * Drives a real grid widget with mouse, keys and program calls, and checks the current cell, the
 * selection, the signals and the geometry it reports. The fixture loads 50 records, names every
 * cell by its row and column, and shows the grid in an active window, so that each test starts
 * from the same 51 grid rows. Grid rows count the header row as 0, whereas the Qt model behind the
 * grid leaves it out, so grid row 4 is model row 3. Mouse presses are reported for the whole
 * widget, clicks and double clicks for value cells alone.
 */
#include "../../support/address_space_limit.h"
#include "../../support/gui_driver.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/twips.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>

namespace tarvel {
namespace {

using test::clickCell;
using test::gridRange;
using test::pressCell;

// A block of `records` records, all values 0.
QvBlock blockOf(int records)
{
    // A record has four values, so the count given for the block and the size of the vector agree
    // for every number of records.
    return {{8, 4 * records}, std::vector<std::int32_t>(4 * static_cast<std::size_t>(records))};
}

// Every cell's text names its row and column: "row:column".
std::vector<CellText> namedCells(int rows)
{
    std::vector<CellText> texts;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 6; ++column)
            texts.push_back({{row, column}, std::to_string(row) + ":" + std::to_string(column)});
    return texts;
}

class ValueGridTest : public testing::Test
{
protected:
    // The load must come before the texts, as it creates the rows they name. The window must be
    // active before the grid takes the focus, or the key tests would send keys to a grid without
    // it.
    ValueGridTest()
    {
        model.load(blockOf(50), 0);
        test::setTexts(model, namedCells(51));
        window.resize(600, 450);
        // Six columns of 1000 twips take 6000 of the 6450 the grid is wide, which leaves room for
        // the vertical scroll bar without a need to scroll sideways.
        grid->setGeometry(pixelRect(135, 135, 6450, 6020));
        for (int column = 0; column < 6; ++column)
            grid->setColumnWidthTwips(column, 1000);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }

    // The order of these members matters. They are destroyed from last to first: the window
    // deletes the grid, its child, while the model the grid was built on still exists.
    QvDocumentModel model;
    QWidget window;
    ValueGrid* grid = new ValueGrid(model, &window);
    QSignalSpy clicks{grid, &ValueGrid::cellClicked};
    QSignalSpy doubleClicks{grid, &ValueGrid::cellDoubleClicked};
    QSignalSpy presses{grid, &ValueGrid::mousePressed};
};

TEST_F(ValueGridTest, ShowsTheDocumentsRowsWithTheHeaderRowAbove)
{
    EXPECT_EQ(grid->rowCount(), 51);
    EXPECT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->text(7, 4), QStringLiteral("7:4"));
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal), QStringLiteral("0:3"));

    grid->setCurrentCell(40, 3);
    // The current cell is on row 40 when a load leaves only rows 0 to 2, so the grid has to move
    // it. The header texts given before outlive the load, while the texts of value cells are
    // replaced by the new zeros.
    model.load(blockOf(2), 0);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->text(2, 4), QStringLiteral("0"));
    EXPECT_EQ(grid->model()->headerData(3, Qt::Horizontal), QStringLiteral("0:3"));
    // A load with fewer rows leaves the current cell on the last of them.
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->currentColumn(), 3);
}

TEST_F(ValueGridTest, ALoadThatRunsOutOfMemoryLeavesTheGridShowingTheRecordsBefore)
{
    if (!test::failedAllocationsThrow)
        GTEST_SKIP() << "under AddressSanitizer an allocation that fails ends the process";
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // 16 million records: the document's marks for them take more than the limit leaves.
    auto large = blockOf(1 << 24);
    {
        const test::AddressSpaceLimit limit(1 << 20);
        EXPECT_THROW(model.load(std::move(large), 0), std::bad_alloc);
    }
    EXPECT_EQ(resets.count(), 1); // the reset the load began is ended
    // Rows and texts are as before the failed load, so the model may not give up its old document
    // until the new one is complete.
    EXPECT_EQ(grid->rowCount(), 51);
    EXPECT_EQ(grid->text(7, 4), QStringLiteral("7:4"));
}

TEST_F(ValueGridTest, TheProgramMakesAnyCellCurrentWithoutTouchingTheSelection)
{
    clickCell(*grid, 4, 3);
    const ValueCellRange selected = gridRange(4, 4, 3, 3);
    ASSERT_EQ(grid->selectedRange(), selected);
    // The cells include one of the header row and two of the fixed columns, which the mouse cannot
    // make current.
    for (const auto& [row, column] : {std::pair{0, 5}, {7, 0}, {50, 1}, {9, 2}}) {
        grid->setCurrentCell(row, column);
        EXPECT_EQ(grid->currentRow(), row);
        EXPECT_EQ(grid->currentColumn(), column);
        EXPECT_EQ(grid->currentText(), QStringLiteral("%1:%2").arg(row).arg(column));
        EXPECT_EQ(grid->selectedRange(), selected);
    }
}

TEST_F(ValueGridTest, TheProgramMovingTheCurrentCellDoesNotScrollTheGrid)
{
    grid->setCurrentCell(50, 5);
    // Row 50 lies far below the rows shown, yet the scroll bar stays at 0. Bringing a cell into
    // view is left to scrollToCell.
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->currentRow(), 50);
}

TEST_F(ValueGridTest, AClickOnAValueCellMakesItCurrentAndSelectedThenRaisesAClick)
{
    clickCell(*grid, 3, 4);
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_EQ(grid->currentColumn(), 4);
    // gridRange takes the first and last row, then the first and last column.
    EXPECT_EQ(grid->selectedRange(), (gridRange(3, 3, 4, 4)));
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
}

TEST_F(ValueGridTest, AClickOnAFixedCellChangesNothingAndRaisesNoClick)
{
    clickCell(*grid, 3, 4);
    for (const auto& [row, column] : {std::pair{5, 0}, {5, 1}, {0, 3}}) {
        clickCell(*grid, row, column);
        EXPECT_EQ(grid->currentRow(), 3);
        EXPECT_EQ(grid->currentColumn(), 4);
        EXPECT_EQ(grid->selectedRange(), (gridRange(3, 3, 4, 4)));
    }
    EXPECT_EQ(clicks.count(), 1);
    // One press from the first click and one from each of the three fixed cells: a press is
    // reported even where no click follows from it.
    EXPECT_EQ(presses.count(), 4);
}

TEST_F(ValueGridTest, RightAndMiddlePressesOnlyReportWhereTheyWere)
{
    clickCell(*grid, 2, 2);
    for (const auto button : {Qt::RightButton, Qt::MiddleButton}) {
        // The spy is emptied for each button, so that presses[0] is the press just made.
        presses.clear();
        pressCell(*grid, 6, 5, button);
        EXPECT_EQ(grid->currentRow(), 2);
        EXPECT_EQ(grid->currentColumn(), 2);
        EXPECT_EQ(grid->selectedRange(), (gridRange(2, 2, 2, 2)));
        ASSERT_EQ(presses.count(), 1);
        EXPECT_EQ(presses[0][0].value<Qt::MouseButton>(), button);
        const auto at = presses[0][1].toPoint();
        // The reported point is in twips from the corner of the whole grid. The centre of the cell
        // is known in viewport coordinates, which start below the header row, so it is mapped to
        // the grid before the comparison.
        const auto centre = grid->viewport()->mapTo(grid, test::cellCentre(*grid, 6, 5));
        EXPECT_EQ(at, pixelsToTwips(centre));
    }
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ValueGridTest, APressOnTheHeaderRowIsAPressOnTheGrid)
{
    pressCell(*grid, 0, 2, Qt::RightButton);
    ASSERT_EQ(presses.count(), 1);
    const auto at = presses[0][1].toPoint();
    // The point lies above the top of row 1 and right of the left edge of column 2, which places
    // it in the header cell that was pressed.
    EXPECT_LT(at.y(), grid->rowTopTwips(1));
    EXPECT_GT(at.x(), grid->columnLeftTwips(2));
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ValueGridTest, APressOnAScrollBarIsAPressOnTheGridAndARightOneOpensNoMenu)
{
    // The columns now take 5 * 1000 + 3000 = 8000 twips in a grid of 6450, so the horizontal bar
    // appears beside the vertical one.
    grid->setColumnWidthTwips(5, 3000); // too wide for the grid: it scrolls both ways
    clickCell(*grid, 2, 2);
    for (QScrollBar* bar : {grid->verticalScrollBar(), grid->horizontalScrollBar()}) {
        // The bars may appear only after the layout has been done again, so the test lets events
        // run until they are visible.
        ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }));
        presses.clear();
        const QPoint point = bar->rect().center();
        const int value = bar->value();
        QTest::mousePress(bar, Qt::RightButton, {}, point);
        QTest::mouseRelease(bar, Qt::RightButton, {}, point);
        ASSERT_EQ(presses.count(), 1);
        EXPECT_EQ(presses[0][0].value<Qt::MouseButton>(), Qt::RightButton);
        EXPECT_EQ(presses[0][1].toPoint(), pixelsToTwips(bar->mapTo(grid, point)));
        // A right press on a bar is reported but neither scrolls nor moves the current cell.
        EXPECT_EQ(bar->value(), value);
        EXPECT_EQ(grid->currentCell(), (GridCell{2, 2}));
        EXPECT_FALSE(test::opensAContextMenu(*bar, point));
    }
    // A left press still scrolls, and is a press on the grid as well.
    presses.clear();
    // The click falls near the bottom of the bar while its value is 0 and its slider at the top,
    // so it lands beyond the slider and scrolls down.
    QTest::mouseClick(grid->verticalScrollBar(), Qt::LeftButton, {},
                      grid->verticalScrollBar()->rect().bottomLeft() + QPoint(2, -30));
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
}

TEST_F(ValueGridTest, DoubleClickOnAValueCellOnly)
{
    test::doubleClickCell(*grid, 2, 3);
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(grid->currentRow(), 2);
    test::doubleClickCell(*grid, 2, 0);
    // The second double click, on a fixed column, adds no signal and leaves the cell of the first
    // one current.
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_EQ(grid->currentColumn(), 3);
}

TEST_F(ValueGridTest, SingleSelectTakesOneCellAtATime)
{
    clickCell(*grid, 2, 2);
    // Without multi-select, Shift moves the single selected cell and does not extend from (2, 2).
    clickCell(*grid, 5, 4, Qt::ShiftModifier);
    EXPECT_EQ(grid->selectedRange(), (gridRange(5, 5, 4, 4)));
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->selectedRange(), (gridRange(6, 6, 4, 4)));
}

TEST_F(ValueGridTest, MultiSelectTakesARectangle)
{
    grid->setMultiSelect(true);
    EXPECT_TRUE(grid->multiSelect());
    clickCell(*grid, 2, 2);
    // The plain click sets one corner of the rectangle and the click with Shift the opposite one;
    // Shift with an arrow key then moves that second corner.
    clickCell(*grid, 5, 4, Qt::ShiftModifier);
    EXPECT_EQ(grid->selectedRange(), (gridRange(2, 5, 2, 4)));
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(grid->selectedRange(), (gridRange(2, 5, 2, 5)));

    clickCell(*grid, 12, 5);
    EXPECT_EQ(grid->selectedRange(), (gridRange(12, 12, 5, 5)));
    const auto from = test::cellCentre(*grid, 7, 3);
    const auto to = test::cellCentre(*grid, 3, 2);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
    // A drag is a move with the left button held. The event is built by hand to say so: no button
    // changed at this moment, but the left one is down.
    QMouseEvent move(QEvent::MouseMove, to, grid->viewport()->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
    // The drag ran up and to the left, from (7, 3) to (3, 2). The range still lists the smaller
    // row and column first, and the current cell is where the drag ended.
    EXPECT_EQ(grid->selectedRange(), (gridRange(3, 7, 2, 3)));
    EXPECT_EQ(grid->currentRow(), 3);

    // Leaving multi-select shrinks the rectangle to the current cell, as a larger selection would
    // break the rule of one cell at a time.
    grid->setMultiSelect(false);
    EXPECT_EQ(grid->selectedRange(), (gridRange(grid->currentRow(), grid->currentRow(),
                                                grid->currentColumn(), grid->currentColumn())));
}

TEST_F(ValueGridTest, KeysMoveTheCurrentCellOverValueCellsOnly)
{
    clickCell(*grid, 2, 2);
    QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->currentColumn(), 2);
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(grid->currentColumn(), 5);
    // Home stops at column 2, the first value column, as Left did above; the keys do not enter
    // columns 0 and 1.
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(grid->currentColumn(), 2);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 3);
    QTest::keyClick(grid, Qt::Key_PageDown);
    EXPECT_GT(grid->currentRow(), 10);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->currentRow(), 50);
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->currentRow(), 49);
    QTest::keyClick(grid, Qt::Key_A);
    EXPECT_EQ(grid->currentRow(), 49);
}

TEST_F(ValueGridTest, TakingTheFocusLeavesAHeaderCellCurrent)
{
    // The header row has no index in the Qt model, so to Qt's item view no cell is current here.
    // On taking the focus such a view would pick a first cell itself, which the grid must prevent.
    grid->setCurrentCell(0, 4);
    grid->clearFocus();
    grid->setFocus();
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 4);
    // From the header row, Down goes to the first record and keeps the column.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 4);
}

TEST_F(ValueGridTest, GeometryInTwipsFromTheGridsTopLeftCorner)
{
    // 1000 twips make no whole number of pixels at 15 twips each, so the width set is given back
    // as it was, not worked out again from pixels. The height of the grid does follow its pixels:
    // 6020 twips become 401 pixels, which are 6015 twips.
    EXPECT_EQ(grid->columnWidthTwips(3), 1000);
    EXPECT_EQ(grid->geometryTwips(), QRect(135, 135, 6450, 6015));
    const auto cell = grid->visualRect(grid->model()->index(3, 4)); // grid row 4
    const auto topLeft = grid->viewport()->mapTo(grid, cell.topLeft());
    EXPECT_EQ(grid->columnLeftTwips(4), pixelsToTwips(topLeft.x()));
    EXPECT_EQ(grid->rowTopTwips(4), pixelsToTwips(topLeft.y()));
    EXPECT_EQ(grid->rowHeightTwips(4), pixelsToTwips(grid->rowHeight(3)));
    EXPECT_EQ(grid->rowTopTwips(0), pixelsToTwips(grid->horizontalHeader()->y()));
    EXPECT_EQ(grid->rowTopTwips(1), grid->rowTopTwips(0) + grid->rowHeightTwips(0));

    QSignalSpy scrolled(grid, &ValueGrid::scrolled);
    const int before = grid->rowTopTwips(10);
    // The bar counts rows, so the value 3 moves row 10 up by three row heights. The header row
    // stays where it is.
    grid->verticalScrollBar()->setValue(3);
    EXPECT_EQ(scrolled.count(), 1);
    EXPECT_EQ(grid->rowTopTwips(10), before - 3 * grid->rowHeightTwips(10));
    EXPECT_EQ(grid->rowTopTwips(0), pixelsToTwips(grid->horizontalHeader()->y()));
}

TEST_F(ValueGridTest, TheCellViewLiesBelowTheHeaderRowAndScrollingBringsACellIntoIt)
{
    const QRect view = grid->cellViewTwips();
    EXPECT_EQ(view.top(), grid->rowTopTwips(0) + grid->rowHeightTwips(0));
    EXPECT_EQ(view, pixelsToTwips(grid->viewport()->geometry()));
    // Positions are asked for anew at each call, so the same cell gives another rectangle after
    // scrolling, while the view stays fixed.
    const auto cellTwips = [&](int row, int column) {
        return QRect(grid->columnLeftTwips(column), grid->rowTopTwips(row),
                     grid->columnWidthTwips(column), grid->rowHeightTwips(row));
    };
    EXPECT_TRUE(view.contains(cellTwips(1, 2)));

    // Finds the first row that does not fit the view whole. The test needs it to be cut by the
    // lower edge: a row wholly outside would not show that a partly visible cell is scrolled in.
    int partlyShown = 1;
    while (view.contains(cellTwips(partlyShown, 2)))
        ++partlyShown;
    ASSERT_TRUE(view.intersects(cellTwips(partlyShown, 2))) << "no row is shown in part";
    // The row above is shown whole, so asking for it must not move the grid.
    grid->scrollToCell(partlyShown - 1, 2);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    grid->scrollToCell(partlyShown, 5);
    EXPECT_GT(grid->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(view.contains(cellTwips(partlyShown, 5)));
    grid->scrollToCell(50, 3);
    EXPECT_TRUE(view.contains(cellTwips(50, 3)));
    grid->scrollToCell(1, 3);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

TEST_F(ValueGridTest, EachEditOfTheDocumentIsAnnouncedOnce)
{
    QSignalSpy changes(grid->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy headerChanges(grid->model(), &QAbstractItemModel::headerDataChanged);
    std::vector<CellText> texts = namedCells(51);
    for (auto& [cell, text] : texts)
        text += "x";
    test::setTexts(model, texts);
    // All 51 * 6 = 306 cells change in one call, and listeners hear of it once for the records and
    // once for the header row.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(headerChanges.count(), 1);
    EXPECT_EQ(grid->text(50, 5), QStringLiteral("50:5x"));

    // Texts the cells hold already change nothing and are not announced.
    test::setTexts(model, texts);
    EXPECT_EQ(changes.count(), 1);
    const CellText one{{3, 3}, "y"};
    test::setTexts(model, {&one, 1});
    ASSERT_EQ(changes.count(), 2);
    // Both corners are the one changed cell: grid row 3 is model row 2. The header row did not
    // change and is not announced again.
    EXPECT_EQ(changes[1][0].toModelIndex(), grid->model()->index(2, 3));
    EXPECT_EQ(changes[1][1].toModelIndex(), grid->model()->index(2, 3));
    EXPECT_EQ(headerChanges.count(), 1);
}

TEST_F(ValueGridTest, HoldsAMillionRecords)
{
    model.load(blockOf(1'000'000), 0);
    const CellText last{{1'000'000, 2}, "last"};
    test::setTexts(model, {&last, 1});
    grid->scrollToBottom();
    EXPECT_EQ(grid->text(1'000'000, 2), QStringLiteral("last"));
    // The load replaced the fixture's "25:0" by the plain record number.
    EXPECT_EQ(grid->text(25, 0), QStringLiteral("25"));
    grid->setCurrentCell(1, 2);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->currentRow(), 1'000'000);
}

} // namespace
} // namespace tarvel
