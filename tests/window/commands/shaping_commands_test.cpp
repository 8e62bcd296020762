#include "../../support/address_space_limit.h"
#include "../../support/metre.h"
#include "../../support/qt_printers.h"
#include "../editing_fixture.h"
#include "core/value_reading.h"
#include "window/commands/edit_commands.h"
#include "window/commands/shaping_commands.h"
#include "window/commands/view_commands.h"
#include "window/grid_view/qv_document_model.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <algorithm>
#include <functional>
#include <limits>
#include <malloc.h>

namespace tarvel {
namespace {

using test::metre;
constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();

// The bytes the C library has handed out, from its heap and as blocks mapped on their own.
std::size_t heapInUse()
{
    const auto heap = ::mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

// The shaping commands of the Edit menu, run by their shortcuts in each program, with the numbers
// their dialogs ask for typed by the test.
template <class Window> class ShapingTest : public test::EditingTest<Window>
{
protected:
    // What every value cell shows and stands for, exactly.
    struct Cells
    {
        QList<QStringList> texts;
        std::vector<std::int32_t> stored;
        bool operator==(const Cells&) const = default;
    };
    Cells cells() const
    {
        return {test::allTexts(this->grid()), this->document().storedValues().value()};
    }

    void shape(Qt::Key key,
               Qt::KeyboardModifiers modifiers = Qt::ControlModifier | Qt::ShiftModifier)
    {
        this->press(key, modifiers);
    }
    void fillLinearly() { this->press(Qt::Key_L); }
};

TYPED_TEST_SUITE(ShapingTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(ShapingTest, FillLinearlyIsOneStepExactToTheFileUnitThatUndoAndRedoTakeWhole)
{
    this->readTrackLength(100 * metre);
    // In file order: Forward1, Forward2, Back1, Back2. The first and last records are the ends.
    this->loadValues({0,    10 * metre,  -7, most, //
                      5,    5,           5,  5,    //
                      5,    5,           5,  5,    //
                      5,    5,           5,  5,    //
                      1000, -10 * metre, 8,  least});
    this->type(3, 2, QStringLiteral("1,5"));
    const auto before = this->cells();
    const int steps = this->stack().count();

    this->makeCurrent(1, 2);
    this->grid().selectCells(test::gridRange(1, 5, 2, 5));
    this->fillLinearly();

    // Reckoned by hand: a + (b - a) * i / 4, to the nearest unit, halves to even.
    const std::vector<std::int32_t> filled{0,    196850,  -7, most,        //
                                           250,  98425,   -3, 1073741823,  //
                                           500,  0,       0,  0,           //
                                           750,  -98425,  4,  -1073741824, //
                                           1000, -196850, 8,  least};
    EXPECT_EQ(this->document().storedValues().value(), filled);
    EXPECT_EQ(this->stack().count(), steps + 1);
    EXPECT_EQ(this->stack().undoText(), QStringLiteral("Fill Linearly of 12 Cells"));
    // A shaped cell shows its value as a loaded value is shown; its tip gives the exact value.
    EXPECT_EQ(this->grid().text(3, 2), QStringLiteral("0"));
    EXPECT_EQ(this->grid().text(2, 4), QStringLiteral("5"));
    EXPECT_EQ(this->grid().text(2, 3), QStringLiteral("-1"));
    EXPECT_EQ(this->grid().model()->index(3, 2).data(Qt::ToolTipRole).toString().toStdString(),
              exactValueText(750));
    EXPECT_TRUE(this->grid().model()->index(1, 2).data(QvDocumentModel::UnwrittenRole).toBool());
    const auto after = this->cells();

    this->undo();
    EXPECT_EQ(this->cells(), before);
    EXPECT_EQ(this->grid().text(3, 2), QStringLiteral("1,5"));
    this->redo();
    EXPECT_EQ(this->cells(), after);

    // The write-back writes exactly those units, and the cells stay as they show.
    this->write();
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_EQ(test::readFile(this->oval()), test::modelFile(filled));
    EXPECT_EQ(this->cells(), after);
    // An undo past the write-back gives every cell back what it held before the fill.
    this->undo();
    EXPECT_EQ(this->cells(), before);
    EXPECT_TRUE(this->grid().model()->index(1, 2).data(QvDocumentModel::UnwrittenRole).toBool());
}

TYPED_TEST(ShapingTest, MemoryThatRunsOutAtTheStepGivesAMessageAndKeepsNothingOfIt)
{
    if (!test::failedAllocationsThrow)
        GTEST_SKIP() << "under AddressSanitizer an allocation that fails ends the process";
    this->readTrackLength(100 * metre);
    // A million records: the shaping's new values take 16 MB, and so does keeping the file's
    // values aside when the step first gives the cells theirs.
    constexpr int records = 1 << 20;
    std::vector<std::int32_t> values(4 * std::size_t{records});
    for (std::size_t position = 0; position < values.size(); ++position)
        values[position] = static_cast<std::int32_t>(position % 1000);
    this->loadValues(values);
    const int steps = this->stack().count();
    this->grid().selectCells(test::gridRange(1, records, 2, 5));
    const auto heapBefore = heapInUse();
    {
        const test::AddressSpaceLimit limit(24 << 20);
        this->fillLinearly();
    }
    ASSERT_EQ(this->messages.messages().size(), 1);
    EXPECT_EQ(this->messages.messages().front().title, QStringLiteral("Not Enough Memory"));
    EXPECT_EQ(this->stack().count(), steps);
    EXPECT_TRUE(std::ranges::equal(this->document().values(), values));
    // The step that could not be done is gone, its 16 MB with it.
    EXPECT_LT(heapInUse(), heapBefore + (1 << 20));
}

TYPED_TEST(ShapingTest, EachDialogReadsItsNumberAndShapesOnlyTheSelectedCells)
{
    struct Case
    {
        const char* name;
        Qt::Key key;
        const char* typed;
        // Forward1 and Back1 of records 1 to 3, as the step leaves them.
        std::vector<std::int32_t> forward1;
        std::vector<std::int32_t> back1;
        int changed;
    };
    const std::vector<Case> cases{
        // 1.5 m is 29527.5 file units: 29528, the even one.
        {"Add", Qt::Key_A, "1.5", {49213, 88583, 9843}, {-9842, 29533, 147639}, 6},
        {"Scale", Qt::Key_S, " 0.5", {9842, 29528, -9842}, {-19685, 2, 59056}, 6},
        // Record 1's Back1 holds -2 m already.
        {"Set", Qt::Key_E, "-2", {-39370, -39370, -39370}, {-39370, -39370, -39370}, 5},
        // The window holds two records at the selection's ends.
        {"Smooth", Qt::Key_M, "3", {39370, 19685, 19685}, {-19682, 26249, 59058}, 6},
    };
    this->readTrackLength(100 * metre);
    const std::vector<std::int32_t> loaded{metre,      100, -2 * metre,
                                           7, //
                                           3 * metre,  100, 5,
                                           7, //
                                           -1 * metre, 100, 6 * metre + 1,
                                           7, //
                                           11,         12,  13,
                                           14};
    for (const Case& shaping : cases) {
        SCOPED_TRACE(shaping.name);
        this->loadValues(loaded);
        this->makeCurrent(1, 2);
        this->grid().selectCells(test::gridRange(1, 3, 2, 3));
        this->messages.type(QString::fromLatin1(shaping.typed));
        this->shape(shaping.key);
        ASSERT_EQ(this->messages.textsAskedFor().last(), QString::fromLatin1(shaping.name));
        EXPECT_TRUE(this->messages.messages().isEmpty());
        auto expected = loaded;
        for (std::size_t record = 0; record < 3; ++record) {
            expected[record * 4] = shaping.forward1[record];
            expected[record * 4 + 2] = shaping.back1[record];
        }
        EXPECT_EQ(this->document().storedValues().value(), expected);
        EXPECT_EQ(this->stack().undoText(),
                  QStringLiteral("%1 of %2 Cells").arg(shaping.name).arg(shaping.changed));
        this->undo();
        EXPECT_EQ(this->document().storedValues().value(), loaded);
    }
}

TYPED_TEST(ShapingTest, AResultBeyondThirtyTwoBitsIsRefusedWholeNamingTheFirstSuchCell)
{
    this->readTrackLength(100 * metre);
    this->loadValues({0, most - 5, 0, 0, //
                      most, 0, 0, 0});
    this->type(2, 3, QStringLiteral("abc"));
    const auto before = this->cells();
    const int steps = this->stack().count();
    this->makeCurrent(1, 2);
    this->grid().selectCells(test::gridRange(1, 2, 2, 5));

    this->messages.type(QStringLiteral("1"));
    this->shape(Qt::Key_A);
    ASSERT_EQ(this->messages.messages().size(), 1);
    EXPECT_EQ(this->messages.messages()[0].title, QStringLiteral("Value Out of Range"));
    // Row by row: record 1's Forward2 comes before record 2's Forward1.
    EXPECT_EQ(this->messages.messages()[0].text,
              QStringLiteral("Record 1, Forward2 would be out of the range of a QV value. "
                             "Nothing was changed."));
    EXPECT_EQ(this->cells(), before);
    EXPECT_EQ(this->stack().count(), steps);

    // A scale past 32 bits, a typed text that is no number and a cancelled dialog change
    // nothing either.
    this->messages.clear();
    this->messages.type(QStringLiteral("2"));
    this->shape(Qt::Key_S);
    // A text that is no number keeps the dialog open, until the user cancels it.
    this->messages.type(QStringLiteral("twice"));
    this->messages.cancelTyping();
    this->shape(Qt::Key_S);
    this->messages.cancelTyping();
    this->shape(Qt::Key_E);
    ASSERT_EQ(this->messages.messages().size(), 2);
    EXPECT_EQ(this->messages.messages()[0].title, QStringLiteral("Value Out of Range"));
    EXPECT_EQ(this->messages.messages()[1].title, QStringLiteral("Not a Number"));
    EXPECT_EQ(this->cells(), before);
    EXPECT_EQ(this->stack().count(), steps);
    EXPECT_TRUE(this->messages.scriptDone());
}

TYPED_TEST(ShapingTest, ADialogTakesADecimalCommaAndKeepsAskingAfterAnyOtherText)
{
    this->readTrackLength(100 * metre);
    this->loadValues({metre, 0, 0, 0});
    this->makeCurrent(1, 2);
    this->grid().selectCells(test::gridRange(1, 1, 2, 2));
    // "2 m" is no 2: the dialog says so and stays open for the next text, "1,5".
    this->messages.type(QStringLiteral("2 m"));
    this->messages.type(QStringLiteral("1,5"));
    this->shape(Qt::Key_A);
    ASSERT_EQ(this->messages.messages().size(), 1);
    EXPECT_EQ(this->messages.messages()[0].title, QStringLiteral("Not a Number"));
    EXPECT_TRUE(
        this->messages.messages()[0].text.startsWith(QStringLiteral("\"2 m\" is not a number.")));
    EXPECT_TRUE(this->messages.labels().last().contains(
        QStringLiteral("A decimal point or a decimal comma")));
    EXPECT_TRUE(this->messages.scriptDone());
    // 1.5 m is 29527.5 file units, 29528 the even one, added to the metre's 19685.
    EXPECT_EQ(this->document().storedValues().value(), (std::vector<std::int32_t>{49213, 0, 0, 0}));
    EXPECT_EQ(this->stack().count(), 1);
}

TYPED_TEST(ShapingTest, WithoutSelectedValueCellsNothingIsAskedAndNothingChanges)
{
    this->readTrackLength(100 * metre);
    this->loadValues({1, 2, 3, 4, 5, 6, 7, 8});
    this->grid().clearSelection();
    this->fillLinearly();
    this->shape(Qt::Key_M);
    // The commands are disabled: their keys do nothing, and say nothing.
    EXPECT_TRUE(this->messages.messages().isEmpty());
    EXPECT_TRUE(this->messages.textsAskedFor().isEmpty());
    EXPECT_EQ(this->stack().count(), 0);
}

TYPED_TEST(ShapingTest, TheEditMenuHoldsTheShapingCommandsAndTheViewMenuThePlot)
{
    QStringList edit;
    QStringList view;
    for (const QAction* title :
         test::control<QMenuBar>(*this->window, control::menuBar)->actions()) {
        if (title->text() == QStringLiteral("&Edit"))
            edit = test::actionNames(*title->menu());
        if (title->text() == QStringLiteral("&View"))
            view = test::actionNames(*title->menu());
    }
    EXPECT_EQ(edit.mid(edit.size() - 7),
              (QStringList{command::fillLinearly, command::add, command::scale, command::set,
                           command::smooth, QString(), command::takeFromReference}));
    EXPECT_EQ(view, (QStringList{command::qvPlot, command::savePlotImage, QString(),
                                 command::exactValues, QString(), command::valuesAsLoaded,
                                 command::nextDifference, command::previousDifference}));
    for (const auto& [id, text] : {std::pair{command::fillLinearly, "Fill &Linearly"},
                                   {command::add, "A&dd\u2026"},
                                   {command::scale, "&Scale\u2026"},
                                   {command::set, "Se&t\u2026"},
                                   {command::smooth, "S&mooth\u2026"}})
        EXPECT_EQ(test::command(*this->window, id)->text(), QString::fromUtf8(text));
}

TYPED_TEST(ShapingTest, SmoothRefusesAnEvenWindowInPlainWordsTitledAfterItself)
{
    this->readTrackLength(100 * metre);
    this->loadValues({1, 2, 3, 4, 5, 6, 7, 8});
    this->grid().selectCells(test::gridRange(1, 2, 2, 2));
    // The refusal keeps the dialog open; the user then cancels it.
    this->messages.type(QStringLiteral("4"));
    this->messages.cancelTyping();
    this->shape(Qt::Key_M);
    ASSERT_EQ(this->messages.messages().size(), 1);
    EXPECT_EQ(this->messages.messages()[0].title, QStringLiteral("Smooth"));
    EXPECT_EQ(this->messages.messages()[0].text,
              QStringLiteral("Smooth takes an odd number of records, such as 3 or 5."));
    EXPECT_EQ(this->stack().count(), 0);
}

TYPED_TEST(ShapingTest, TheStatusBarCountsTheCellsAShapingChangedAndSaysWhenItChangedNone)
{
    // What the last command did, with the time it did it cut off.
    const auto report = [this] {
        const QString text = test::control<QLabel>(*this->window, control::statusReport)->text();
        return text.left(text.lastIndexOf(QStringLiteral(" at ")));
    };
    const auto unwritten = [this] {
        const auto& label = *test::control<QLabel>(*this->window, control::statusUnwritten);
        return label.isVisible() ? label.text() : QString();
    };
    struct Case
    {
        const char* name;
        int lastRow;       // Forward1 of records 1 to this one is selected
        const char* typed; // the metres Set gives; none for Fill Linearly
        const char* report;
        const char* unwritten;
        bool stepMade;
    };
    // Forward1 of records 1 to 3 holds 2 m, 2 m and 5 m.
    const std::vector<Case> cases{
        {"one cell", 3, "2", "Set of Record 3, Forward1", "1 cell not written", true},
        {"three cells", 3, "7", "Set of 3 Cells", "3 cells not written", true},
        {"no cell", 2, "2", "Set changed no cell", "", false},
        {"no record between the ends", 2, nullptr, "Fill Linearly changed no cell", "", false},
    };
    this->readTrackLength(100 * metre);
    for (const Case& shaping : cases) {
        SCOPED_TRACE(shaping.name);
        // The case before left edits that are not written.
        if (!this->stack().isClean())
            this->messages.answer(Answer::discard);
        this->loadValues({2 * metre, 0, 0, 0, 2 * metre, 0, 0, 0, 5 * metre, 0, 0, 0});
        // A step undone, which a shaping that changes nothing must leave for redo.
        this->edit(3, 3, QStringLiteral("1"));
        this->undo();
        ASSERT_TRUE(this->stack().canRedo());
        this->makeCurrent(1, 2);
        this->grid().selectCells(test::gridRange(1, shaping.lastRow, 2, 2));
        if (shaping.typed) {
            this->messages.type(QString::fromLatin1(shaping.typed));
            this->shape(Qt::Key_E);
        } else {
            this->fillLinearly();
        }
        EXPECT_TRUE(this->messages.messages().isEmpty());
        EXPECT_EQ(report(), QString::fromLatin1(shaping.report));
        EXPECT_EQ(unwritten(), QString::fromLatin1(shaping.unwritten));
        EXPECT_EQ(this->stack().canRedo(), !shaping.stepMade);
        EXPECT_EQ(this->stack().count(), 1);
        EXPECT_EQ(this->caption().endsWith(QLatin1Char('*')), shaping.stepMade);
        if (shaping.stepMade) {
            this->undo();
            EXPECT_EQ(unwritten(), QString()) << "no cell left to write";
        }
    }
}

// tarvel_cell's editor stands over a cell the shaping may change: it closes first, writing
// nothing, however the command is given.
class ShapingWithTheCellEditorOpenTest : public ShapingTest<CellWindow>
{
};

TEST_F(ShapingWithTheCellEditorOpenTest, ClosesTheEditorWritingNothingBeforeTheCellsChange)
{
    struct Case
    {
        const char* name;
        std::function<void()> run;
    };
    const std::vector<Case> cases{
        {"its key, pressed in the editor", [this] { press(Qt::Key_L); }},
        {"its entry, as a menu triggers it",
         [this] { test::command(*window, command::fillLinearly)->trigger(); }},
    };
    readTrackLength(100 * metre);
    for (const Case& shaping : cases) {
        SCOPED_TRACE(shaping.name);
        // The case before left edits that are not written.
        if (!this->stack().isClean())
            messages.answer(Answer::discard);
        loadValues({0, 0, 0, 0, 9 * metre, 0, 0, 0, 2 * metre, 0, 0, 0});
        makeCurrent(2, 2);
        grid().selectCells(test::gridRange(1, 3, 2, 2));
        QTest::keyClick(&grid(), Qt::Key_F2);
        ASSERT_TRUE(textBox().isVisible());
        QTest::keyClicks(&textBox(), QStringLiteral("77"));
        ASSERT_TRUE(textBox().hasFocus());

        shaping.run();
        EXPECT_FALSE(textBox().isVisible());
        EXPECT_TRUE(grid().hasFocus());
        EXPECT_EQ(grid().text(1, 2), QStringLiteral("0"));
        EXPECT_EQ(grid().text(2, 2), QStringLiteral("1"));
        EXPECT_EQ(grid().text(3, 2), QStringLiteral("2"));
        EXPECT_EQ(this->stack().count(), 1);
        EXPECT_EQ(this->stack().undoText(), QStringLiteral("Fill Linearly of Record 2, Forward1"));
        // Enter on the grid opens the editor anew, with the cell's own text.
        QTest::keyClick(&grid(), Qt::Key_Return);
        EXPECT_EQ(textBox().text(), QStringLiteral("1"));
        QTest::keyClick(&textBox(), Qt::Key_Escape);
    }
}

} // namespace
} // namespace tarvel
