// Where the user is stays theirs: a load starts them at the first record, a Write and an Export
// leave the current cell and the selection alone, and a command that moves the current cell
// brings it into view, so that the next key lands on a cell the user sees.

#include "../../support/qt_printers.h"
#include "../editing_fixture.h"
#include "../../support/metre.h"

#include <QClipboard>
#include <QScrollBar>
#include <functional>

namespace tarvel {
namespace {

using test::metre;
// Enough rows that record 100 is out of view once the grid is scrolled to its end.
constexpr int records = 200;

// Loads a long track whose values tell their own place, and adds what the tests need to scroll the
// user's cell out of sight and to see whether it came back.
template <class Window> class UsersPlaceTest : public test::EditingTest<Window>
{
protected:
    void SetUp() override
    {
        this->readTrackLength(100 * metre);
        this->loadValues(values());
    }

    // The value at index i of the file is i metres, so record 200 holds 796 to 799 and a value
    // that ends up in the wrong cell can be told by its number.
    static std::vector<std::int32_t> values()
    {
        std::vector<std::int32_t> values;
        for (int i = 0; i < 4 * records; ++i)
            values.push_back(i * metre);
        return values;
    }

    // Wholly inside the grid's cells, below the header row.
    bool inView(GridCell cell) const
    {
        // Grid rows count the header as row 0 while the model's rows start at the first record,
        // hence row - 1; columns are the same in both. A cell cut off at the edge of the viewport
        // does not count as in view.
        ValueGrid& grid = this->grid();
        const QRect rect = grid.visualRect(grid.model()->index(cell.row - 1, cell.column));
        return grid.viewport()->rect().contains(rect);
    }

    void scrollToEnd() const
    {
        // Moves the scroll bar alone, so the current cell stays behind, out of sight.
        QScrollBar* bar = this->grid().verticalScrollBar();
        bar->setValue(bar->maximum());
    }
};

TYPED_TEST_SUITE(UsersPlaceTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(UsersPlaceTest, ALoadStartsAtTheFirstRecordsForward1SelectedAndInView)
{
    // Where the user was in the track loaded before counts for nothing.
    this->makeCurrent(150, 4);
    this->scrollToEnd();
    this->loadValues(this->values(), "ring.3do");
    EXPECT_EQ(this->grid().currentCell(), (GridCell{1, 2}));
    // The range is given as first and last row, then first and last column: here one cell.
    EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(1, 1, 2, 2)));
    EXPECT_EQ(this->grid().verticalScrollBar()->value(), 0);
    EXPECT_TRUE(this->inView({1, 2}));

    // The first key typed edits that cell.
    this->grid().setFocus();
    QTest::keyClicks(&this->grid(), QStringLiteral("7"));
    // The key typed on the grid has moved the typing to the text box, so Enter goes there.
    QTest::keyClick(&this->textBox(), Qt::Key_Return);
    EXPECT_EQ(this->grid().text(1, 2), QStringLiteral("7"));
}

TYPED_TEST(UsersPlaceTest, WriteAndExportLeaveTheCurrentCellAndTheSelectionAsTheyWere)
{
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Write", [this] { this->write(); }},
        {"Export", [this] { this->exportTo(this->folder.path("oval.qv")); }},
    };
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        // Gives each round an edit to write. It also moves the current cell, so the place to be
        // kept is set only after it.
        this->type(3, 4, QStringLiteral("9"));
        this->makeCurrent(5, 3);
        this->grid().selectCells(test::gridRange(5, 6, 3, 4));
        // Taken after the selection is made, as that may scroll the grid too.
        const int scrolled = this->grid().verticalScrollBar()->value();
        run();
        EXPECT_TRUE(this->messages.messages().isEmpty());
        EXPECT_EQ(this->grid().currentCell(), (GridCell{5, 3}));
        EXPECT_EQ(this->grid().selectedRange(), (test::gridRange(5, 6, 3, 4)));
        EXPECT_EQ(this->grid().verticalScrollBar()->value(), scrolled);
    }
    // In tarvel_block the entry panel writes the current cell: still the user's.
    this->grid().setFocus();
    QTest::keyClicks(&this->grid(), QStringLiteral("4"));
    QTest::keyClick(&this->textBox(), Qt::Key_Return);
    EXPECT_EQ(this->grid().text(5, 3), QStringLiteral("4"));
    // The last cell still holds its loaded 799. A command that had left the current cell at the
    // end of the grid would have let the 4 land there.
    EXPECT_EQ(this->grid().text(records, 5), QString::number(4 * records - 1));
}

TYPED_TEST(UsersPlaceTest, ACommandLeavesTheCurrentCellWhereItWasOrBringsItIntoView)
{
    // The order matters: Set makes the step that Undo takes back, and Redo needs that Undo.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Get Track Length", [this] { this->readTrackLength(50 * metre, "ring.trk"); }},
        {"Write", [this] { this->write(); }},
        {"Export", [this] { this->exportTo(this->folder.path("oval.qv")); }},
        {"Set",
         [this] {
             // The number is lined up before the keys are pressed, because the command asks for it
             // while it runs.
             this->messages.type(QStringLiteral("1"));
             this->press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
         }},
        {"Undo", [this] { this->undo(); }},
        {"Redo", [this] { this->redo(); }},
        {"Select All", [this] { this->press(Qt::Key_A); }},
    };
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        this->makeCurrent(100, 3);
        this->grid().selectCells(test::gridRange(100, 103, 3, 3));
        this->scrollToEnd();
        run();
        EXPECT_TRUE(this->messages.messages().isEmpty());
        const GridCell current = this->grid().currentCell();
        // Either outcome will do: a command that leaves the cell at record 100 may leave it out of
        // view, but one that moves it has to show where it went.
        EXPECT_TRUE(current == (GridCell{100, 3}) || this->inView(current))
            << "record " << current.row << ", column " << current.column;
    }
    EXPECT_TRUE(this->messages.scriptDone());
}

TYPED_TEST(UsersPlaceTest, CopyAndPasteBringTheCellTheyLeaveCurrentIntoView)
{
    const std::pair<const char*, Qt::Key> commands[] = {{"Copy", Qt::Key_C}, {"Paste", Qt::Key_V}};
    // Two rows of two cells, the same shape as the selection below.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3\t4\r\n"));
    for (const auto& [name, key] : commands) {
        SCOPED_TRACE(name);
        this->makeCurrent(100, 3);
        this->grid().selectCells(test::gridRange(100, 101, 3, 4));
        this->scrollToEnd();
        // Without this the check at the end could pass with no scrolling at all. The view is at
        // the end of the grid, so if record 101 is out of sight above it, record 100 is too.
        ASSERT_FALSE(this->inView({101, 4}));
        this->press(key);
        EXPECT_TRUE(this->messages.messages().isEmpty());
        // Asks for whichever cell is current now, so the test does not fix where Copy or Paste
        // leaves it.
        EXPECT_TRUE(this->inView(this->grid().currentCell()));
    }
}

} // namespace
} // namespace tarvel
