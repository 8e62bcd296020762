// A reference beside the grid: File > Open Reference reads another track's values, View > Values
// as Loaded takes the file's own; the cells that differ are marked, told in their tooltips and
// counted in the status bar, gone through with F8 and Shift+F8, and taken over exactly by
// Edit > Take from Reference. The reference file is only read.

#include "../../support/metre.h"
#include "../../support/qt_printers.h"
#include "../editing_fixture.h"
#include "support/colour_contrast.h"
#include "window/commands/edit_commands.h"
#include "window/commands/track_file_commands.h"
#include "window/commands/view_commands.h"
#include "window/grid_view/cell_colours.h"
#include "window/grid_view/qv_document_model.h"
#include "window/plot/qv_plot.h"

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QUndoStack>

namespace tarvel {
namespace {

using test::metre;

// Three records in file order: Forward1, Forward2, Back1, Back2.
const std::vector<std::int32_t> ours{10 * metre, 20 * metre, 30 * metre, 40 * metre,
                                     11 * metre, 21 * metre, 31 * metre, 41 * metre,
                                     12 * metre, 22 * metre, 32 * metre, 42 * metre};

// Ours but for record 1's Back1, one file unit above, and record 3's Forward1 and Back2.
std::vector<std::int32_t> referenceValues(std::size_t records = 3)
{
    // Positions are in file order, four to a record: 2 is record 1's Back1, 8 is record 3's
    // Forward1 and 11 is record 3's Back2. In the grid these are the cells (1, 3), (3, 2) and (3,
    // 5).
    auto values = ours;
    values[2] += 1;
    values[8] = 13 * metre;
    values[11] = 43 * metre;
    // Fewer records than three cut off the two differences in record 3 and leave the one in record
    // 1; more are filled up with 50 metres, values the grid has no record for.
    values.resize(records * valuesPerRecord, 50 * metre);
    return values;
}

template <class Window> class ReferenceTest : public test::EditingTest<Window>
{
protected:
    void SetUp() override
    {
        // The track loaded at the start of each test holds the values of "ours", so a reference
        // made by referenceValues differs from it in exactly three cells until a test edits or
        // loads something.
        this->readTrackLength(100 * metre);
        this->loadValues(ours);
    }

    // The answer is given to the chooser before the command is triggered, because the command asks
    // for the file while it runs. Calling this again with the same name overwrites the earlier
    // file and replaces the reference.
    std::filesystem::path openReference(const std::vector<std::int32_t>& values,
                                        const char* name = "good.3do")
    {
        const auto path = this->folder.write(name, test::modelFile(values));
        this->chooser.choose(path);
        trigger(command::openReference);
        return path;
    }

    void trigger(const char* id) const
    {
        // Triggering a disabled action does nothing and reports nothing, so the check makes that a
        // failure. ASSERT_TRUE leaves this function alone; the calling test goes on.
        QAction* action = test::command(*this->window, id);
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
    }

    QString status() const
    {
        // A hidden label counts as no status, whatever text it may still hold. This is how tests
        // see that there is no reference.
        const auto* label = test::control<QLabel>(*this->window, control::statusReference);
        return label->isVisible() ? label->text() : QString();
    }
    QString report() const
    {
        // Keeps the part before the first " at ", so that expected texts need not include what
        // follows it. A file name containing " at " would be cut short here too.
        return test::control<QLabel>(*this->window, control::statusReport)
            ->text()
            .section(QStringLiteral(" at "), 0, 0);
    }

    QModelIndex index(int row, int column) const
    {
        // Grid row 1 is the model's row 0, as the grid counts its heading as a row and the model
        // does not. Columns are the same in both.
        return this->grid().model()->index(recordOfGridRow(row), column);
    }
    // The grid cells marked as differing from the reference.
    std::vector<GridCell> marked() const
    {
        // Cells are gathered row by row and from left to right, so expected lists must be written
        // in that order. All columns are looked at, and a mark on a cell that holds no QV value
        // would show up as well.
        std::vector<GridCell> cells;
        for (int row = 1; row < this->grid().rowCount(); ++row)
            for (int column = 0; column < gridColumnCount; ++column)
                if (index(row, column).data(QvDocumentModel::DifferenceRole).toBool())
                    cells.push_back({row, column});
        return cells;
    }
    QString tip(int row, int column) const
    {
        return index(row, column).data(Qt::ToolTipRole).toString();
    }
};

TYPED_TEST_SUITE(ReferenceTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(ReferenceTest, AModelFileAsTheReferenceMarksTellsAndCountsTheCellsThatDiffer)
{
    EXPECT_FALSE(test::command(*this->window, command::closeReference)->isEnabled());
    EXPECT_EQ(this->status(), QString());
    const QWidget* area = test::control<QWidget>(*this->window, control::clientArea);
    const QRect areaBefore = area->geometry();
    const QSize windowBefore = this->window->size();
    const auto path = this->openReference(referenceValues());
    // The layout takes in the new status line when events are handled, so sizes measured before
    // this would still be the old ones.
    QApplication::processEvents();
    // The status bar's line of the reference makes the window taller, never the grid smaller.
    EXPECT_EQ(area->geometry().size(), areaBefore.size());
    EXPECT_GE(this->window->height(), windowBefore.height());
    EXPECT_EQ(this->status(), QStringLiteral("Reference good.3do: 3 values in 2 records differ"));
    EXPECT_EQ(this->report(), QStringLiteral("Opened good.3do as the reference"));
    EXPECT_EQ(this->marked(), (std::vector<GridCell>{{1, 3}, {3, 2}, {3, 5}}));
    // The difference is the grid's value less the reference's: 590550 - 590551 = -1. Both sides
    // read 30.00 m, so the file units are what tells the user why the cell is marked, and the
    // minus sign stays even on 0.00 m.
    EXPECT_EQ(this->tip(1, 3), QStringLiteral("30.00 m (590 550 file units)\nReference: 30.00 m "
                                              "(590 551 file units), difference -0.00 m "
                                              "(-1 file unit)"));
    EXPECT_EQ(this->tip(3, 2), QStringLiteral("12.00 m (236 220 file units)\nReference: 13.00 m "
                                              "(255 905 file units), difference -1.00 m "
                                              "(-19 685 file units)"));
    // A cell that agrees with the reference has no second line in its tooltip.
    EXPECT_EQ(this->tip(1, 2), QStringLiteral("10.00 m (196 850 file units)"));
    // The reference is no current file: writing back still goes to the track loaded.
    EXPECT_EQ(this->window->fileDialog().fileName(), this->pathText(this->oval()));
    EXPECT_EQ(this->chooser.requests().back().filters.size(), 4);

    this->trigger(command::closeReference);
    EXPECT_EQ(this->status(), QString());
    EXPECT_TRUE(this->marked().empty());
    EXPECT_EQ(this->tip(1, 3), QStringLiteral("30.00 m (590 550 file units)"));
    // Opening, comparing and closing must leave the reference file as it was, byte for byte.
    EXPECT_EQ(test::readFile(path), test::modelFile(referenceValues()));
}

TYPED_TEST(ReferenceTest, AValuesFileComparesByTheImportsRuleOverTheValuesTheCellsStandFor)
{
    // In file order: Forward1 40.93 m, Forward2 0, Back1 -1 file unit, Back2 5 m; then whole
    // metres.
    this->loadValues({805707, 0, -1, 5 * metre, metre, 2 * metre, 3 * metre, 4 * metre},
                     "kept.3do");
    // Exported, record 1 reads "40 -1 0 5": each field that stands for its value keeps it.
    const std::tuple<const char*, std::string_view, const char*, std::vector<GridCell>> cases[] = {
        {"kept.qv",
         "40 -1 0 6 \r\n1 3 2 4 \r\n",
         "Reference kept.qv: 1 value in 1 record differs",
         {{1, 5}}},
        {"kept.csv",
         "Record,Start,Forward1,Back1,Forward2,Back2\r\n1,0,40.93,-0.00005,0,5\r\n"
         "2,1,1,3.5,2,4\r\n",
         "Reference kept.csv: 1 value in 1 record differs",
         {{2, 3}}},
        {"short.qv",
         "39 -1 0 5 \r\n",
         "Reference short.qv: 1 value in 1 record differs; 1 "
         "record lies beyond it",
         {{1, 2}}},
    };
    // Each file replaces the reference before it without a close in between. In kept.qv, "40" is
    // what 805707 file units show as, so it counts as equal, and the 6 against 5 is left. In
    // kept.csv, 40.93 * 19685 is about 805707 and -0.00005 * 19685 about -1, both equal again,
    // which leaves the 3.5 against 3. In short.qv, 39 is not what the cell shows, and record 2 has
    // nothing to be compared with.
    for (const auto& [name, text, status, marked] : cases) {
        const auto bytes = std::as_bytes(std::span(text));
        const auto path = this->folder.write(name, bytes);
        this->chooser.choose(path);
        this->trigger(command::openReference);
        EXPECT_EQ(this->status(), QString::fromUtf8(status)) << name;
        EXPECT_EQ(this->marked(), marked) << name;
        EXPECT_EQ(test::readFile(path), std::vector(bytes.begin(), bytes.end())) << name;
    }
    // A field read against an edit keeps the value the edit stands for.
    this->type(2, 3, QStringLiteral("3.5"));
    const auto path = this->folder.write(
        "edited.qv", std::as_bytes(std::span(std::string_view("40 -1 0 5 \r\n1 3.5 2 4 \r\n"))));
    this->chooser.choose(path);
    this->trigger(command::openReference);
    EXPECT_EQ(this->status(), QStringLiteral("Reference edited.qv: no value differs"));
    EXPECT_TRUE(this->messages.messages().empty());
}

TYPED_TEST(ReferenceTest, AReferenceOfAnotherRecordCountIsComparedOverTheRecordsBothHold)
{
    const std::tuple<std::size_t, const char*, std::vector<GridCell>> cases[] = {
        {2, "Reference good.3do: 1 value in 1 record differs; 1 record lies beyond it", {{1, 3}}},
        {1, "Reference good.3do: 1 value in 1 record differs; 2 records lie beyond it", {{1, 3}}},
        {5,
         "Reference good.3do: 3 values in 2 records differ; 2 of its records lie beyond the "
         "grid",
         {{1, 3}, {3, 2}, {3, 5}}},
    };
    // Records that one side lacks are counted in the status but neither marked nor counted as
    // differing: with five in the reference, the 50 metres of records 4 and 5 add nothing to the
    // three values.
    for (const auto& [records, status, marked] : cases) {
        this->openReference(referenceValues(records));
        EXPECT_EQ(this->status(), QString::fromUtf8(status)) << records;
        EXPECT_EQ(this->marked(), marked) << records;
    }
}

TYPED_TEST(ReferenceTest, MarksTooltipsAndTheCountFollowAnEditItsUndoAndALoad)
{
    this->openReference(referenceValues());
    // Record 3's Forward1 typed as the reference holds it, record 1's Forward1 away from it.
    this->type(3, 2, QStringLiteral("13"));
    EXPECT_EQ(this->status(), QStringLiteral("Reference good.3do: 2 values in 2 records differ"));
    this->type(1, 2, QStringLiteral("10.5"));
    EXPECT_EQ(this->status(), QStringLiteral("Reference good.3do: 3 values in 2 records differ"));
    EXPECT_EQ(this->marked(), (std::vector<GridCell>{{1, 2}, {1, 3}, {3, 5}}));
    // 10.5 metres is stored as 206692 file units, and 206692 - 196850 = 9842; the tooltip uses the
    // value the typed text stands for.
    EXPECT_TRUE(this->tip(1, 2).endsWith(
        QStringLiteral("\nReference: 10.00 m (196 850 file units), difference +0.50 m "
                       "(9 842 file units)")));
    this->undo();
    this->undo();
    EXPECT_EQ(this->status(), QStringLiteral("Reference good.3do: 3 values in 2 records differ"));
    EXPECT_EQ(this->marked(), (std::vector<GridCell>{{1, 3}, {3, 2}, {3, 5}}));
    // Redo brings back the earlier of the two edits, the 13 in record 3, so that cell drops out of
    // the marks again.
    this->redo();
    EXPECT_EQ(this->marked(), (std::vector<GridCell>{{1, 3}, {3, 5}}));

    // Another track loaded is compared with the same reference.
    this->undo();
    this->loadValues(referenceValues(), "other.3do");
    EXPECT_EQ(this->status(), QStringLiteral("Reference good.3do: no value differs"));
    EXPECT_TRUE(this->marked().empty());
}

TYPED_TEST(ReferenceTest, ValuesAsLoadedCompareWithTheFileUntilAWriteBackMakesThemTheFilesAgain)
{
    QAction* entry = test::command(*this->window, command::valuesAsLoaded);
    EXPECT_TRUE(entry->isCheckable());
    this->trigger(command::valuesAsLoaded);
    EXPECT_TRUE(entry->isChecked());
    EXPECT_EQ(this->status(), QStringLiteral("Reference values as loaded: no value differs"));
    this->type(2, 4, QStringLiteral("7"));
    EXPECT_EQ(this->status(),
              QStringLiteral("Reference values as loaded: 1 value in 1 record differs"));
    EXPECT_EQ(this->marked(), (std::vector<GridCell>{{2, 4}}));
    EXPECT_TRUE(this->tip(2, 4).endsWith(QStringLiteral("Reference: 21.00 m (413 385 file units), "
                                                        "difference -14.00 m (-275 590 file "
                                                        "units)")));
    // The write makes the edited value the file's own, so the values to compare with move along
    // and the difference is gone without an undo.
    this->write();
    EXPECT_EQ(this->status(), QStringLiteral("Reference values as loaded: no value differs"));
    EXPECT_TRUE(this->marked().empty());

    // A file opened as the reference takes its place.
    this->openReference(referenceValues());
    EXPECT_FALSE(entry->isChecked());
    // The first trigger puts the values as loaded in place of the opened file, the second switches
    // them off. The file does not come back as the reference then: the status is empty.
    this->trigger(command::valuesAsLoaded);
    this->trigger(command::valuesAsLoaded);
    EXPECT_FALSE(entry->isChecked());
    EXPECT_EQ(this->status(), QString());
}

TYPED_TEST(ReferenceTest, NextAndPreviousDifferenceGoRoundPastTheEndsAndSaySo)
{
    EXPECT_FALSE(test::command(*this->window, command::nextDifference)->isEnabled());
    this->openReference(referenceValues());
    // F8 is sent as a key press, so the grid needs the focus for it to arrive there.
    this->grid().setFocus();
    const auto go = [this](Qt::KeyboardModifiers modifiers) {
        this->press(Qt::Key_F8, modifiers);
        return std::pair{this->grid().currentCell(), this->report()};
    };
    using Step = std::tuple<Qt::KeyboardModifiers, GridCell, const char*>;
    // The steps build on one another, each starting at the cell where the last one stopped. Past
    // the last difference, (3, 5), F8 goes round to (1, 3), and Shift+F8 goes from there back to
    // (3, 5).
    const Step steps[] = {
        {Qt::NoModifier, {1, 3}, "Next difference: Record 1, Back1"},
        {Qt::NoModifier, {3, 2}, "Next difference: Record 3, Forward1"},
        {Qt::NoModifier, {3, 5}, "Next difference: Record 3, Back2"},
        {Qt::NoModifier, {1, 3}, "Next difference: Record 1, Back1, wrapped round to the first"},
        {Qt::ShiftModifier,
         {3, 5},
         "Previous difference: Record 3, Back2, wrapped round to the last"},
        {Qt::ShiftModifier, {3, 2}, "Previous difference: Record 3, Forward1"},
    };
    for (const auto& [modifiers, cell, told] : steps) {
        const auto [current, report] = go(modifiers);
        EXPECT_EQ(current, cell) << told;
        EXPECT_EQ(report, QString::fromUtf8(told));
        // Going to a difference also shrinks the selection to that one cell.
        EXPECT_EQ(this->grid().selectedRange(),
                  test::gridRange(cell.row, cell.row, cell.column, cell.column));
    }
    // Once every value is the reference's, there is nothing to go to.
    this->grid().selectCells(test::gridRange(1, 3, 2, 5));
    this->trigger(command::takeFromReference);
    EXPECT_FALSE(test::command(*this->window, command::nextDifference)->isEnabled());
    EXPECT_FALSE(test::command(*this->window, command::previousDifference)->isEnabled());
}

TYPED_TEST(ReferenceTest, ADifferingCellIsPaintedWithAReadableCornerUnlikeTheOtherMarks)
{
    this->openReference(referenceValues());
    // Record 3's Forward1 made the reference's: unwritten, and no longer differing.
    this->type(3, 2, QStringLiteral("13"));
    ValueGrid& grid = this->grid();
    grid.viewport()->repaint();
    const QImage painted = grid.viewport()->grab().toImage();
    const auto cornerOf = [&](int row, int column) {
        const QRect cell = grid.visualRect(this->index(row, column));
        // QRect::right() is the last column of pixels inside the cell, so this looks one pixel in
        // from the right edge and one down from the top, inside the corner mark and clear of the
        // border.
        return painted.pixelColor(cell.right() - 1, cell.top() + 1);
    };
    EXPECT_EQ(cornerOf(1, 3), referenceMarkColour());
    EXPECT_EQ(cornerOf(3, 5), referenceMarkColour());
    EXPECT_NE(cornerOf(1, 2), referenceMarkColour());
    EXPECT_NE(cornerOf(3, 2), referenceMarkColour());
    // Shows that cell (3, 2) does carry the mark of an unwritten value, so its missing corner
    // colour is not due to a cell without any mark.
    EXPECT_TRUE(this->index(3, 2).data(QvDocumentModel::UnwrittenRole).toBool());
    // The mark's colour depends on the application's palette, so it is checked on a light and on a
    // dark base. The palette has to be set before the colour is asked for.
    for (const QColor base : {QColor(Qt::white), QColor(30, 30, 30)}) {
        QPalette palette;
        palette.setColor(QPalette::Base, base);
        QGuiApplication::setPalette(palette);
        const QColor corner = referenceMarkColour();
        EXPECT_GE(test::contrast(corner, base), 4.5);
        EXPECT_GE(test::contrast(corner, unwrittenBackground()), 4.5);
        // Neither the red of texts that are no plain numbers nor the blue of unwritten values.
        EXPECT_GE(std::abs(corner.hsvHue() - standOutColour().hsvHue()), 20);
        EXPECT_GE(std::abs(corner.hsvHue() - unwrittenMarkColour().hsvHue()), 120);
    }
    // The palette belongs to the whole application, which later tests share, so the default is put
    // back.
    QGuiApplication::setPalette(QPalette());
}

TYPED_TEST(ReferenceTest, TheNextDifferenceComesIntoViewInThePlot)
{
    std::vector<std::int32_t> many(400 * valuesPerRecord, metre);
    this->loadValues(many, "long.3do");
    // Record index 350, value 2 in grid order, is Forward2 of the record in grid row 351. The
    // change is made after the load, so just the reference has it and it is the single difference
    // among 400 records.
    many[valuePosition({350, 2})] = 2 * metre;
    this->openReference(many);
    this->press(Qt::Key_F9, Qt::NoModifier);
    auto* plot = this->window->template findChild<QvPlot*>(control::qvPlot);
    ASSERT_NE(plot, nullptr);
    // Shows records 0 to 40, so that the difference lies far outside and the plot has to move to
    // reach it.
    plot->showRecords(0, 40);
    test::command(*this->window, command::nextDifference)->trigger();
    EXPECT_EQ(this->grid().currentCell(), (GridCell{351, 4}));
    // The shown range must hold the whole record, from 350 to 351, and still be 40 records wide:
    // the plot scrolls and does not zoom.
    EXPECT_LE(plot->firstShown(), 350);
    EXPECT_GE(plot->firstShown() + plot->recordsShown(), 351);
    EXPECT_DOUBLE_EQ(plot->recordsShown(), 40);
}

TYPED_TEST(ReferenceTest, ThePlotDrawsTheReferenceBesideTheValuesUntilItIsClosed)
{
    this->press(Qt::Key_F9, Qt::NoModifier);
    auto* plot = this->window->template findChild<QvPlot*>(control::qvPlot);
    ASSERT_NE(plot, nullptr);
    // The plot is repainted first, so that the image shows the present state and not one from
    // before the last command.
    const auto picture = [plot] {
        plot->repaint();
        return plot->grab().toImage();
    };
    // A first reference opened and closed: the status bar has had its line of the reference.
    this->openReference(referenceValues());
    this->trigger(command::closeReference);
    const QImage without = picture();
    // The same values as the grid's: its dashes lie on the curves.
    this->openReference(ours, "same.3do");
    // Told apart from the differing reference below, this shows that the plot follows the
    // reference's values and not just the fact that there is one.
    const QImage same = picture();
    this->openReference(referenceValues());
    const QImage other = picture();
    EXPECT_NE(other, without);
    EXPECT_NE(other, same);
    this->trigger(command::closeReference);
    EXPECT_EQ(picture(), without);
    // The values as loaded drawn beside an edit, and taken away with them.
    this->trigger(command::valuesAsLoaded);
    this->type(1, 2, QStringLiteral("30"));
    const QImage edited = picture();
    this->trigger(command::valuesAsLoaded);
    EXPECT_NE(picture(), edited);
}

TYPED_TEST(ReferenceTest, TakeFromReferenceGivesTheSelectedCellsItsValuesExactlyAsOneStep)
{
    const auto path = this->openReference(referenceValues());
    // "abc" stands for 0 and not for the 11 metres of the reference, so this adds a fourth
    // difference, in record 2, to the three there already.
    this->type(2, 2, QStringLiteral("abc"));
    const int steps = this->stack().count();
    this->grid().selectCells(test::gridRange(1, 3, 2, 5));
    this->trigger(command::takeFromReference);
    // Twelve cells are selected but four differ, and the step is named after those four. Cells
    // that are already equal are not counted.
    EXPECT_EQ(this->stack().count(), steps + 1);
    EXPECT_EQ(test::command(*this->window, command::undo)->text(),
              QStringLiteral("&Undo Take from Reference of 4 Cells"));
    EXPECT_EQ(this->report(), QStringLiteral("Take from Reference of 4 Cells"));
    const auto reference = referenceValues();
    for (std::size_t i = 0; i < reference.size(); ++i) {
        const ValueCell cell = valueCellAt(i);
        EXPECT_EQ(this->document().valueStoodFor(cell), reference[i]) << i;
        // Besides having the right value, the cell must no longer hold an edit: the value was
        // taken as it is in file units and not typed in as a text, which could have lost the odd
        // unit.
        EXPECT_FALSE(this->document().edit(cell)) << i;
    }
    EXPECT_EQ(this->status(), QStringLiteral("Reference good.3do: no value differs"));
    // One undo gives back all four cells, and the text "abc" itself, not the 0 it stands for. The
    // second undo below takes that typed text away too.
    this->undo();
    EXPECT_EQ(this->status(), QStringLiteral("Reference good.3do: 4 values in 3 records differ"));
    EXPECT_EQ(this->document().text({1, 0}), "abc");
    this->undo();

    // Two cells of two records, exactly, one file unit included.
    this->grid().selectCells(test::gridRange(1, 3, 3, 5));
    this->trigger(command::takeFromReference);
    EXPECT_EQ(this->stack().undoText(), QStringLiteral("Take from Reference of 2 Cells"));
    // The taken value is one file unit above 30 metres. The grid shows no trace of that unit, so
    // it is read from the document here and from the written file further down.
    EXPECT_EQ(this->document().value({0, 1}), 30 * metre + 1);
    this->write();
    const auto written = test::readFile(this->oval());
    auto expected = ours;
    expected[2] += 1;
    expected[11] = 43 * metre;
    EXPECT_EQ(written, test::modelFile(expected));
    EXPECT_EQ(test::readFile(path), test::modelFile(referenceValues()));
}

TYPED_TEST(ReferenceTest, TakeFromReferenceIsRefusedWholeWhereTheSelectionPassesItsRecords)
{
    this->openReference(referenceValues(2));
    const int steps = this->stack().count();
    // The selection has one record the reference holds and one it lacks. The command is refused as
    // a whole and does not take the part it could.
    this->grid().selectCells(test::gridRange(2, 3, 2, 2));
    this->trigger(command::takeFromReference);
    ASSERT_EQ(this->messages.messages().size(), 1);
    EXPECT_EQ(this->messages.messages()[0].title, QStringLiteral("Take from Reference"));
    EXPECT_EQ(this->messages.messages()[0].text,
              QStringLiteral("The reference holds 2 QV records; the selection reaches record 3. "
                             "Nothing was taken."));
    // No step on the undo stack means that there is nothing for the user to undo after a refusal.
    EXPECT_EQ(this->stack().count(), steps);
    EXPECT_EQ(this->document().value({1, 0}), 11 * metre);
}

TYPED_TEST(ReferenceTest, AFileThatIsNoTrackModelIsRefusedWithAMessageAndChangesNothing)
{
    this->openReference(referenceValues());
    // Forty equal bytes are no model file, whatever the name ends in. The refusal must come before
    // the old reference is let go, which the unchanged status line shows.
    const auto path = this->folder.write("notes.3do", std::vector<std::byte>(40, std::byte{7}));
    this->chooser.choose(path);
    this->trigger(command::openReference);
    ASSERT_EQ(this->messages.messages().size(), 1);
    EXPECT_EQ(this->messages.messages()[0].title, QStringLiteral("Open Reference"));
    EXPECT_EQ(this->status(), QStringLiteral("Reference good.3do: 3 values in 2 records differ"));
    // Cancelling the dialog also keeps the reference and adds no message: the one counted below is
    // still that of the refused file.
    this->chooser.cancel();
    this->trigger(command::openReference);
    EXPECT_EQ(this->messages.messages().size(), 1);
    EXPECT_EQ(this->status(), QStringLiteral("Reference good.3do: 3 values in 2 records differ"));
}

} // namespace
} // namespace tarvel
