#include "../../support/metre.h"
#include "../../support/qt_printers.h"
#include "../editing_fixture.h"
#include "edit/stroke.h"
#include "window/commands/edit_commands.h"
#include "window/commands/help_commands.h"
#include "window/commands/plot_commands.h"
#include "window/commands/shaping_commands.h"
#include "window/commands/track_file_commands.h"
#include "window/grid_view/qv_document_model.h"
#include "window/plot/qv_plot.h"

#include <QAction>
#include <QFocusEvent>
#include <QLabel>
#include <QUndoStack>
#include <cmath>
#include <limits>
#include <numbers>

namespace tarvel {
namespace {

using test::metre;

// The gestures on the QV Plot in each program, driven with the mouse as a user drives them, their
// results reckoned here from the places the plot draws its values at.
template <class Window> class PlotGestureTest : public test::EditingTest<Window>
{
protected:
    static constexpr int records = 20;

    void SetUp() override
    {
        this->readTrackLength(200 * metre);
        // Forward1 climbs by a metre a record; Back1 lies at -10 m, Forward2 and Back2 at -20 m,
        // one on the other, below it. In file order: Forward1, Forward2, Back1, Back2.
        std::vector<std::int32_t> values;
        for (int record = 0; record < records; ++record)
            values.insert(values.end(), {record * metre, -20 * metre, -10 * metre, -20 * metre});
        this->loadValues(values);
        // Forward1's first cell current.
        this->makeCurrent(1, 2);
        this->press(Qt::Key_F9, Qt::NoModifier);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot()));
    }

    QvPlot& plot() const { return *this->window->template findChild<QvPlot*>(control::qvPlot); }
    std::int32_t value(int record, int column) const
    {
        return this->document().value({record, column});
    }

    // Where the plot draws the value of a record's cell, in whole pixels.
    QPoint at(int record, int column) const { return plot().placeOf({record, column}).toPoint(); }
    // The value the pointer at height `y` stands for, to the nearest unit, a half to the even
    // one: the line through two values the plot draws, as the axis stands at the press.
    std::int32_t pointerValue(int y) const
    {
        const QPointF low = plot().placeOf({0, 0});
        const QPointF high = plot().placeOf({records - 1, 0});
        const double units =
            0 + (y - low.y()) * (double(records - 1) * metre) / (high.y() - low.y());
        return static_cast<std::int32_t>(std::nearbyint(units)); // the default mode: half to even
    }

    // A drag with the left button from `from` through `through`, each a mouse event.
    void drag(QPoint from, std::initializer_list<QPoint> through,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mousePress(&plot(), Qt::LeftButton, modifiers, from);
        for (const QPoint point : through)
            mouseMove(point, modifiers);
    }
    void mouseMove(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // QTest::mouseMove sends no button held: the move is sent as the window system sends it.
        QMouseEvent event(QEvent::MouseMove, point, plot().mapToGlobal(point), Qt::NoButton,
                          Qt::LeftButton, modifiers);
        QApplication::sendEvent(&plot(), &event);
    }
    void release(QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseRelease(&plot(), Qt::LeftButton, modifiers, point);
    }

    // Every value, to see that nothing changed.
    std::vector<std::int32_t> allValues() const
    {
        const auto values = this->document().values();
        return {values.begin(), values.end()};
    }
};

TYPED_TEST_SUITE(PlotGestureTest, test::BothPrograms, test::ProgramName);

TYPED_TEST(PlotGestureTest, ADragMovesThePointToThePointersValueLiveAsOneStepNamedAfterIt)
{
    const QPoint grabbed = this->at(6, 0) + QPoint(2, 3); // within reach
    const QPoint moved = grabbed - QPoint(0, 40);
    const std::int32_t expected = this->pointerValue(moved.y());
    const int steps = this->stack().count();
    this->drag(grabbed, {grabbed - QPoint(0, 10), moved});
    // Live, before the release: the document, the grid and the status bar show it.
    EXPECT_EQ(this->value(6, 0), expected);
    EXPECT_EQ(this->plot().valueShown({6, 0}), expected);
    EXPECT_EQ(this->grid().text(7, 2), QString::number(std::floor(double(expected) / metre)));
    const auto* readout = this->window->template findChild<QLabel*>(control::statusCell);
    ASSERT_NE(readout, nullptr);
    EXPECT_TRUE(readout->text().startsWith(QStringLiteral("Record 7, Forward1: ")))
        << readout->text().toStdString();
    this->release(moved);

    EXPECT_EQ(this->value(6, 0), expected);
    EXPECT_EQ(this->stack().count(), steps + 1);
    EXPECT_EQ(this->stack().undoText(), QStringLiteral("Drag of Record 7, Forward1"));
    EXPECT_EQ(test::command(*this->window, command::undo)->text(),
              QStringLiteral("&Undo Drag of Record 7, Forward1"));
    // Every other value stays.
    for (int record = 0; record < this->records; ++record)
        EXPECT_EQ(this->value(record, 0), record == 6 ? expected : record * metre) << record;
    this->undo();
    EXPECT_EQ(this->value(6, 0), 6 * metre);
    this->redo();
    EXPECT_EQ(this->value(6, 0), expected);
}

TYPED_TEST(PlotGestureTest, EscapeOrTheFocusLostDuringAGestureLeavesNothingAndNoStep)
{
    const int steps = this->stack().count();
    const auto before = this->allValues();
    const QPoint grabbed = this->at(8, 0);
    struct Ending
    {
        const char* name;
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"Escape", [&] { QTest::keyClick(&this->plot(), Qt::Key_Escape); }},
        {"focus lost",
         [&] {
             QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QApplication::sendEvent(&this->plot(), &lost);
         }},
    };
    for (const auto& [name, end] : endings) {
        for (const auto modifiers : {Qt::NoModifier, Qt::ControlModifier}) {
            this->drag(grabbed, {grabbed - QPoint(0, 20), grabbed - QPoint(30, 50)}, modifiers);
            ASSERT_NE(this->allValues(), before) << name;
            end();
            EXPECT_EQ(this->allValues(), before) << name;
            EXPECT_EQ(this->stack().count(), steps) << name;
            // The release after it is no gesture and no click.
            this->release(grabbed - QPoint(30, 50), modifiers);
            EXPECT_EQ(this->allValues(), before) << name;
            EXPECT_EQ(this->stack().count(), steps) << name;
        }
    }
    EXPECT_TRUE(this->stack().isClean());
}

TYPED_TEST(PlotGestureTest, ADragOfASelectedPointLiftsTheSelectionWithOrWithoutSmoothFalloff)
{
    // Records 4 to 12 of Forward1 selected; record 7 grabbed.
    this->grid().selectCells({4, 12, 0, 0});
    ASSERT_EQ(this->plot().selection(), (ValueCellRange{4, 12, 0, 0}));
    for (const bool smooth : {false, true}) {
        if (smooth)
            test::command(*this->window, command::smoothFalloff)->trigger();
        const QPoint grabbed = this->at(7, 0);
        const QPoint moved = grabbed - QPoint(0, 30);
        const std::int64_t lift = std::int64_t{this->pointerValue(moved.y())} - 7 * metre;
        this->drag(grabbed, {moved});
        this->release(moved);
        EXPECT_EQ(this->stack().undoText(), QStringLiteral("Lift of 9 Cells"));
        for (int record = 0; record < this->records; ++record) {
            std::int64_t share = 0;
            if (record >= 4 && record <= 12) {
                const int end = record < 7 ? 4 : 12;
                const double t = double(record - end) / double(7 - end);
                share = smooth
                            ? std::llround(double(lift) * (1 - std::cos(std::numbers::pi * t)) / 2)
                            : lift;
            }
            EXPECT_EQ(this->value(record, 0), record * metre + share)
                << (smooth ? "smooth, " : "") << "record " << record;
        }
        if (smooth) {
            // The ends stay, the grabbed record moves fully.
            EXPECT_EQ(this->value(4, 0), 4 * metre);
            EXPECT_EQ(this->value(12, 0), 12 * metre);
            EXPECT_EQ(this->value(7, 0), 7 * metre + lift);
        }
        this->undo();
        for (int record = 0; record < this->records; ++record)
            EXPECT_EQ(this->value(record, 0), record * metre) << record;
    }
}

TYPED_TEST(PlotGestureTest, ACtrlDragDrawsTheLineBetweenEventsIntoTheChosenColumn)
{
    // The current column, Back1 (grid column 3), is the chosen one.
    this->makeCurrent(1, 3);
    const QPoint from(this->at(2, 1).x(), this->at(2, 0).y());
    const QPoint middle(this->at(9, 1).x(), this->at(15, 0).y());
    const QPoint to(this->at(16, 1).x(), this->at(5, 0).y());
    // The records each event lies over, and the pointer's value there.
    const StrokePoint points[] = {{2, this->pointerValue(from.y())},
                                  {9, this->pointerValue(middle.y())},
                                  {16, this->pointerValue(to.y())}};
    this->drag(from, {middle, to}, Qt::ControlModifier);
    this->release(to, Qt::ControlModifier);
    EXPECT_EQ(this->stack().undoText(), QStringLiteral("Drawing over 15 Records"));
    for (int record = 0; record < this->records; ++record) {
        std::int32_t expected = -10 * metre; // Back1 as loaded
        for (int k = 0; k < 2; ++k) {
            const auto [r0, v0] = points[k];
            const auto [r1, v1] = points[k + 1];
            if (record >= r0 && record <= r1) {
                const double exact = v0 + double(v1 - v0) * (record - r0) / (r1 - r0);
                expected = static_cast<std::int32_t>(std::nearbyint(exact));
            }
        }
        EXPECT_EQ(this->value(record, 1), expected) << "record " << record;
        EXPECT_EQ(this->value(record, 0), record * metre) << "record " << record;
    }
    this->undo();
    for (int record = 0; record < this->records; ++record)
        EXPECT_EQ(this->value(record, 1), -10 * metre) << record;
}

TYPED_TEST(PlotGestureTest, ACtrlShiftDragTakesTheReferencesValuesOfTheChosenColumnWhereItHasThem)
{
    // Back1 chosen; the reference, twelve records long, holds 7 units plus the record in Back1.
    this->makeCurrent(1, 3);
    const QPoint from(this->at(4, 1).x(), this->at(4, 1).y());
    const QPoint to(this->at(16, 1).x(), this->at(16, 1).y());
    // Without a reference the keys start nothing.
    this->drag(from, {to}, Qt::ControlModifier | Qt::ShiftModifier);
    this->release(to, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(this->stack().count(), 0);

    std::vector<std::int32_t> reference;
    for (int record = 0; record < 12; ++record)
        reference.insert(reference.end(), {metre, metre, 7 + record, metre});
    this->chooser.choose(this->folder.write("good.3do", test::modelFile(reference)));
    test::command(*this->window, command::openReference)->trigger();
    this->drag(from, {to}, Qt::ControlModifier | Qt::ShiftModifier);
    this->release(to, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(this->stack().undoText(), QStringLiteral("Take from Reference over 8 Records"));
    for (int record = 0; record < this->records; ++record) {
        const bool taken = record >= 4 && record < 12;
        EXPECT_EQ(this->value(record, 1), taken ? 7 + record : -10 * metre) << record;
        EXPECT_EQ(this->value(record, 0), record * metre) << record;
    }
    this->undo();
    for (int record = 0; record < this->records; ++record)
        EXPECT_EQ(this->value(record, 1), -10 * metre) << record;
}

TYPED_TEST(PlotGestureTest, AStrokeBackOverRecordsDrawnGivesThemItsNewLineAndUndoTheirOwn)
{
    // Forward1 current: the drawing writes it. Out to record 12, then back to record 5.
    const int y = this->at(10, 0).y();
    const QPoint from(this->at(2, 0).x(), y);
    const QPoint out(this->at(12, 0).x(), y - 30);
    const QPoint back(this->at(5, 0).x(), y + 30);
    const StrokePoint points[] = {{2, this->pointerValue(from.y())},
                                  {12, this->pointerValue(out.y())},
                                  {5, this->pointerValue(back.y())}};
    this->drag(from, {out, back}, Qt::ControlModifier);
    this->release(back, Qt::ControlModifier);
    EXPECT_EQ(this->stack().undoText(), QStringLiteral("Drawing over 11 Records"));
    const auto onLine = [](StrokePoint a, StrokePoint b, int record) {
        return static_cast<std::int32_t>(std::nearbyint(
            a.value + double(b.value - a.value) * (record - a.record) / (b.record - a.record)));
    };
    for (int record = 0; record < this->records; ++record) {
        std::int32_t expected = record * metre;
        if (record >= 5 && record <= 12)
            expected = onLine(points[2], points[1], record); // the last segment over them
        else if (record >= 2 && record < 5)
            expected = onLine(points[0], points[1], record);
        EXPECT_EQ(this->value(record, 0), expected) << "record " << record;
    }
    this->undo();
    for (int record = 0; record < this->records; ++record)
        EXPECT_EQ(this->value(record, 0), record * metre) << record;
    this->redo();
    EXPECT_EQ(this->value(12, 0), points[1].value);
    EXPECT_EQ(this->value(5, 0), points[2].value);
}

TYPED_TEST(PlotGestureTest, AnUndoDuringADragEndsItWithTheCellsAsTheUndoLeftThem)
{
    this->plot().showRecords(3, 10); // zoomed in, to see that nothing pans
    const QPoint grabbed = this->at(6, 0);
    this->drag(grabbed, {grabbed - QPoint(0, 20)});
    ASSERT_NE(this->value(6, 0), 6 * metre);
    // Ctrl+Z while the button is held: the drag's own step is undone, and the drag is over.
    this->stack().undo();
    EXPECT_EQ(this->value(6, 0), 6 * metre);
    const double first = this->plot().firstShown();
    this->mouseMove(grabbed + QPoint(40, -40));
    this->release(grabbed + QPoint(40, -40));
    EXPECT_EQ(this->value(6, 0), 6 * metre);
    EXPECT_EQ(this->stack().index(), 0);
    EXPECT_EQ(this->plot().firstShown(), first);
    this->redo();
    EXPECT_NE(this->value(6, 0), 6 * metre);
}

TYPED_TEST(PlotGestureTest, OfPointsOnOneAnotherTheCurrentColumnsIsGrabbedAndAHiddenOneNever)
{
    // Forward2 and Back2 lie on one another: the first column's point wins.
    const QPoint grabbed = this->at(10, 2);
    const QPoint moved = grabbed - QPoint(0, 20);
    struct Case
    {
        const char* name;
        GridCell current;
        int hidden;
        QString step;
    };
    const Case cases[] = {
        {"none current", {1, 2}, -1, QStringLiteral("Drag of Record 11, Forward2")},
        {"Back2 current", {1, 5}, -1, QStringLiteral("Drag of Record 11, Back2")},
        {"Forward2 hidden", {1, 2}, 2, QStringLiteral("Drag of Record 11, Back2")},
        {"Back2 hidden", {1, 5}, 3, QStringLiteral("Drag of Record 11, Forward2")},
    };
    for (const auto& [name, current, hidden, step] : cases) {
        this->makeCurrent(current.row, current.column);
        auto& curves = const_cast<CurvesShown&>(this->plot().curves());
        for (int column = 0; column < valueColumnCount; ++column)
            curves.setShown(column, column != hidden);
        this->drag(grabbed, {moved});
        this->release(moved);
        EXPECT_EQ(this->stack().undoText(), step) << name;
        this->undo();
    }
}

TYPED_TEST(PlotGestureTest, WhereAPixelColumnHoldsManyRecordsThePressTakesAnExtremeDrawnThere)
{
    // 4 000 records over some 600 pixels; Forward1 at 0 but for records 1 950 to 2 049, which
    // run 0, 25 m, 50 m, 0, ...: each pixel column there draws from 0 to 50 m, and a value of
    // 25 m is never the least or the greatest of one.
    constexpr int many = 4000;
    std::vector<std::int32_t> values;
    for (int record = 0; record < many; ++record) {
        const bool climbing = record >= 1950 && record < 2050;
        values.insert(values.end(), {climbing ? (record % 3) * 25 * metre : 0, -50 * metre,
                                     -50 * metre, -50 * metre});
    }
    this->loadValues(values);
    this->makeCurrent(1, 2);
    ASSERT_GT(double(many) / this->plot().width(), 4.0);
    const auto before = this->allValues();

    // At 25 m, between the ends of the bars: nothing to grab.
    const QPoint top = this->at(2000, 0); // 2000 % 3 == 2: 50 m
    const QPoint atQuarter = this->at(2002, 0);
    ASSERT_EQ(this->value(2002, 0), 25 * metre);
    this->drag(atQuarter, {atQuarter + QPoint(0, 30)});
    this->release(atQuarter + QPoint(0, 30));
    EXPECT_EQ(this->allValues(), before);
    EXPECT_EQ(this->stack().count(), 0);

    // At 50 m, the top of the bar: a record of 50 m under the pointer's pixel column is grabbed.
    this->drag(top, {top + QPoint(0, 30)});
    this->release(top + QPoint(0, 30));
    ASSERT_EQ(this->stack().count(), 1);
    int moved = -1;
    for (int record = 0; record < many; ++record)
        if (this->value(record, 0) != before[std::size_t(record) * 4])
            moved = moved < 0 ? record : many; // many: more than one moved
    ASSERT_GE(moved, 0);
    ASSERT_LT(moved, many);
    EXPECT_EQ(before[std::size_t(moved) * 4], 50 * metre);
    // In the pixel column pressed, or the next, where its record lies.
    EXPECT_NEAR(this->plot().placeOf({moved, 0}).x(), top.x(), 2.0);
}

TYPED_TEST(PlotGestureTest, APressBesideEveryPointPansAndChangesNothing)
{
    const int steps = this->stack().count();
    const auto before = this->allValues();
    this->plot().showRecords(5, 10);
    const double first = this->plot().firstShown();
    // Between Forward1 and Back1, far from both.
    const QPoint empty(this->at(10, 0).x(), (this->at(10, 0).y() + this->at(10, 1).y()) / 2);
    this->drag(empty, {empty + QPoint(20, 0), empty + QPoint(40, 0)});
    this->release(empty + QPoint(40, 0));
    EXPECT_EQ(this->allValues(), before);
    EXPECT_EQ(this->stack().count(), steps);
    EXPECT_LT(this->plot().firstShown(), first);
}

TYPED_TEST(PlotGestureTest, AGestureWhoseValueLiesBeyond32BitsIsRefusedWhole)
{
    // Forward1 of record 19 near the greatest value: the axis reaches beyond it.
    const auto most = std::numeric_limits<std::int32_t>::max();
    std::vector<std::int32_t> values;
    for (int record = 0; record < this->records; ++record)
        values.insert(values.end(), {record == 19 ? most - 100 : record * metre, 0, 0, 0});
    this->loadValues(values);
    this->makeCurrent(1, 2);
    this->plot().showRecords(10, 10); // zoomed in, to see that nothing pans
    const int steps = this->stack().count();
    const auto before = this->allValues();
    const QPoint grabbed = this->at(19, 0);
    this->drag(grabbed, {grabbed - QPoint(0, 5), QPoint(grabbed.x(), 0)});
    EXPECT_EQ(this->allValues(), before);
    EXPECT_EQ(this->stack().count(), steps);
    ASSERT_FALSE(this->messages.messages().isEmpty());
    EXPECT_EQ(this->messages.messages().last().title, QStringLiteral("Value Out of Range"));
    EXPECT_EQ(this->messages.messages().last().text,
              QStringLiteral("Record 20, Forward1 would be out of the range of a QV value. "
                             "Nothing was changed."));
    // The rest of the drag neither pans nor changes anything.
    const double first = this->plot().firstShown();
    this->mouseMove(QPoint(grabbed.x() + 60, 0));
    this->release(QPoint(grabbed.x() + 60, 0));
    EXPECT_EQ(this->allValues(), before);
    EXPECT_EQ(this->plot().firstShown(), first);
}

TYPED_TEST(PlotGestureTest, AltUpAndDownNudgeTheSelectedValuesEachPressOneStep)
{
    this->grid().selectCells({3, 5, 0, 1});
    const int steps = this->stack().count();
    this->plot().setFocus();
    QTest::keyClick(&this->plot(), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(&this->plot(), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(&this->plot(), Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(this->stack().count(), steps + 3);
    EXPECT_EQ(this->stack().undoText(), QStringLiteral("Nudge of 6 Cells"));
    EXPECT_TRUE(this->plot().hasFocus());
    // 0.01 m is 196.85 units, 197 to the nearest.
    for (int record = 3; record <= 5; ++record) {
        EXPECT_EQ(this->value(record, 0), record * metre + 2 * 197 - metre) << record;
        EXPECT_EQ(this->value(record, 1), -10 * metre + 2 * 197 - metre) << record;
    }
    EXPECT_EQ(this->value(6, 0), 6 * metre);

    // With no cell selected, the current one.
    this->grid().selectCells({});
    this->grid().setCurrentCell(9, 4);
    QTest::keyClick(&this->plot(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(this->value(8, 2), -20 * metre - 197);
    EXPECT_EQ(this->stack().undoText(), QStringLiteral("Nudge of Record 9, Forward2"));
}

TYPED_TEST(PlotGestureTest, WithSmoothFalloffANudgeLiftsTheSelectionAroundTheCurrentRecord)
{
    struct Case
    {
        Qt::KeyboardModifiers modifiers;
        Qt::Key key;
        std::int64_t units;
    };
    // 0.01 m is 196.85 units, 197 to the nearest; 1 m is `metre`.
    const Case cases[] = {{Qt::AltModifier, Qt::Key_Up, 197},
                          {Qt::AltModifier | Qt::ShiftModifier, Qt::Key_Down, -metre}};
    test::command(*this->window, command::smoothFalloff)->trigger();
    for (const auto& [modifiers, key, units] : cases) {
        // Records 4 to 12 of Forward1 and Back1 selected, record 7 the current one.
        this->makeCurrent(gridRowOf(7), gridColumnOf(0));
        this->grid().selectCells({4, 12, 0, 1});
        this->plot().setFocus();
        const auto before = this->allValues();
        const int steps = this->stack().index();
        QTest::keyClick(&this->plot(), key, modifiers);
        EXPECT_EQ(this->stack().index(), steps + 1);
        for (int record = 0; record < this->records; ++record) {
            // The raised cosine from 0 at the selection's ends to 1 at record 7, the share to
            // the nearest unit, a half to the even one.
            std::int64_t share = 0;
            if (record >= 4 && record <= 12) {
                const int end = record < 7 ? 4 : 12;
                const double t = double(record - end) / double(7 - end);
                share = static_cast<std::int64_t>(
                    std::nearbyint(double(units) * (1 - std::cos(std::numbers::pi * t)) / 2));
            }
            EXPECT_EQ(this->value(record, 0), record * metre + share) << record;
            EXPECT_EQ(this->value(record, 1), -10 * metre + share) << record;
            EXPECT_EQ(this->value(record, 2), -20 * metre) << record;
        }
        // The current record moves fully, the selection's ends not at all.
        EXPECT_EQ(this->value(7, 0), 7 * metre + units);
        EXPECT_EQ(this->value(4, 1), -10 * metre);
        EXPECT_EQ(this->value(12, 1), -10 * metre);
        this->undo();
        EXPECT_EQ(this->allValues(), before);
    }
}

TYPED_TEST(PlotGestureTest, ThePlotsCommandsHaveKeysOfTheirOwnThatTheShortcutsListNames)
{
    struct Case
    {
        const char* id;
        QKeySequence key;
        QString text;
    };
    const Case cases[] = {
        {command::smoothFalloff, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F),
         QStringLiteral("Smooth Falloff")},
        {command::nudgeUp, QKeySequence(Qt::ALT | Qt::Key_Up), QStringLiteral("Nudge Up 0.01 m")},
        {command::nudgeDown, QKeySequence(Qt::ALT | Qt::Key_Down),
         QStringLiteral("Nudge Down 0.01 m")},
        {command::nudgeUpMetre, QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Up),
         QStringLiteral("Nudge Up 1 m")},
        {command::nudgeDownMetre, QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Down),
         QStringLiteral("Nudge Down 1 m")},
    };
    test::command(*this->window, command::keyboardShortcuts)->trigger();
    ASSERT_FALSE(this->messages.messages().isEmpty());
    const QString list = this->messages.messages().last().text;
    for (const auto& [id, key, text] : cases) {
        QAction* action = test::command(*this->window, id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_EQ(action->shortcuts(), QList{key}) << id;
        EXPECT_TRUE(list.contains(key.toString(QKeySequence::NativeText))) << id;
        EXPECT_TRUE(list.contains(text)) << id;
    }
    EXPECT_TRUE(test::command(*this->window, command::smoothFalloff)->isCheckable());
    EXPECT_FALSE(test::command(*this->window, command::smoothFalloff)->isChecked());
}

} // namespace
} // namespace tarvel
