#include "../../support/metre.h"
#include "../../support/qt_printers.h"
#include "../editing_fixture.h"
#include "window/grid_view/qv_document_model.h"

#include <QUndoStack>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

namespace tarvel {

void PrintTo(const GridCell& cell, std::ostream* out)
{
    *out << "row " << cell.row << ", column " << cell.column;
}

namespace {

using test::metre;

// The step a shaping command pushes, undone and redone: what it leaves beside its rectangle and
// which cell it makes current.
template <class Window> class ShapeCellsStepTest : public test::EditingTest<Window>
{
protected:
    void SetUp() override { this->readTrackLength(100 * metre); }

    // What every cell shows and every value cell stands for, and which of them a write-back
    // would change.
    struct Cells
    {
        QList<QStringList> texts;
        std::vector<std::int32_t> stored;
        std::size_t unwritten = 0;
        bool operator==(const Cells&) const = default;
    };
    Cells cells() const
    {
        return {test::allTexts(this->grid()), this->document().storedValues().value(),
                this->document().unwrittenEdits()};
    }

    GridCell current() const { return {this->grid().currentRow(), this->grid().currentColumn()}; }

    // Fill Linearly, or Set to `metres`.
    struct Shaping
    {
        const char* name;
        const char* metres = nullptr;
    };
    void shape(const Shaping& shaping)
    {
        if (!shaping.metres)
            return this->press(Qt::Key_L);
        this->messages.type(QString::fromLatin1(shaping.metres));
        this->press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    }
};

TYPED_TEST_SUITE(ShapeCellsStepTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(ShapeCellsStepTest, EditsBesideTheRectangleInItsRowsStayThroughTheStepItsUndoAndRedo)
{
    const std::vector<typename TestFixture::Shaping> shapings{{"Fill Linearly"}, {"Set", "2"}};
    // Five records, each value a record's own; Back1 and Forward2 of every record are shaped.
    std::vector<std::int32_t> loaded;
    for (std::int32_t record = 0; record < 5; ++record)
        loaded.insert(loaded.end(), {record * metre, 10 * metre, 20 * metre + record, 7});
    for (const auto& shaping : shapings) {
        SCOPED_TRACE(shaping.name);
        // The case before left edits that are not written.
        if (!this->stack().isClean())
            this->messages.answer(Answer::discard);
        this->loadValues(loaded);
        // Left and right of the rectangle, in its first, inner and last rows: texts that are no
        // plain number, and plain numbers, which the document holds without a text.
        this->edit(1, 2, QStringLiteral("1,5"));
        this->edit(3, 2, QStringLiteral("12 m"));
        this->edit(3, 5, QStringLiteral("9.25"));
        this->edit(5, 5, QStringLiteral("abc"));
        this->edit(5, 2, QStringLiteral("5"));
        // And one inside, which the shaping replaces.
        this->edit(2, 3, QStringLiteral("3,5"));
        const std::vector<GridCell> besideCells{{1, 2}, {3, 2}, {3, 5}, {5, 5}, {5, 2}};
        const auto beside = [&] {
            std::vector<std::tuple<QString, std::optional<std::int32_t>, bool>> held;
            for (const auto& [row, column] : besideCells) {
                const auto cell = test::shownCell(row, column);
                held.emplace_back(this->grid().text(row, column),
                                  this->document().valueStoodFor(cell),
                                  this->document().isUnwritten(cell));
            }
            return held;
        };
        const auto besideBefore = beside();
        const auto before = this->cells();

        this->makeCurrent(1, 3);
        this->grid().selectCells(test::gridRange(1, 5, 3, 4));
        const int steps = this->stack().count();
        this->shape(shaping);
        ASSERT_EQ(this->stack().count(), steps + 1);
        EXPECT_NE(this->grid().text(2, 3), QStringLiteral("3,5"));
        // Each beside cell shows, stands for and marks what it did, and is counted still.
        EXPECT_EQ(beside(), besideBefore);
        EXPECT_EQ(this->document().editCount(), besideCells.size());
        const auto shaped = this->cells();

        this->undo();
        EXPECT_EQ(this->cells(), before);
        this->redo();
        EXPECT_EQ(this->cells(), shaped);
        EXPECT_EQ(beside(), besideBefore);
        this->undo();
        EXPECT_EQ(this->cells(), before);
    }
}

TYPED_TEST(ShapeCellsStepTest, UndoAndRedoMakeTheFirstChangedCellCurrentAndBringItIntoView)
{
    const std::vector<typename TestFixture::Shaping> shapings{{"Fill Linearly"}, {"Set", "1"}};
    // 1 m everywhere but record 150's Back1 and record 170's Forward1: both lines are flat, and
    // Set 1 and Fill Linearly change those two cells alone, far below the rectangle's first.
    std::vector<std::int32_t> loaded(4 * 200, metre);
    loaded[4 * 149 + 2] = 2 * metre;
    loaded[4 * 169] = 3 * metre;
    auto& grid = this->grid();
    const auto inView = [&grid](GridCell cell) {
        const QRect shown = grid.visualRect(grid.model()->index(cell.row - 1, cell.column));
        return grid.viewport()->rect().contains(shown);
    };
    const GridCell firstChanged{150, 3};
    for (const auto& shaping : shapings) {
        SCOPED_TRACE(shaping.name);
        // The case before left edits that are not written.
        if (!this->stack().isClean())
            this->messages.answer(Answer::discard);
        this->loadValues(loaded);
        this->makeCurrent(2, 2);
        grid.selectCells(test::gridRange(1, 200, 2, 3));
        this->shape(shaping);
        ASSERT_EQ(this->stack().undoText(), QStringLiteral("%1 of 2 Cells").arg(shaping.name));
        // Done, the step leaves the current cell where the user is.
        EXPECT_EQ(this->current(), (GridCell{2, 2}));
        for (const auto key : {Qt::Key_Z, Qt::Key_Y, Qt::Key_Z}) {
            grid.scrollToTop();
            this->makeCurrent(2, 2);
            ASSERT_FALSE(inView(firstChanged));
            this->press(key);
            EXPECT_EQ(this->current(), firstChanged) << "after key " << key;
            EXPECT_TRUE(inView(firstChanged));
        }
    }
}

} // namespace
} // namespace tarvel
