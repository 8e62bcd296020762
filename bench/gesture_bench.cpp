// The gestures on the plot at scale, each figure against the same work at a small size, or
// against a plain loop over the same values, in the same run; every gesture through the real
// mouse events of the plot in tarvel_cell, with the repaints of the grid and the plot it brings:
// (23) one mouse move of a drag of a point costs the same at a million records as at two
//      thousand;
// (24) a drawing across 10 000 records of a million, end to end with its undo step, costs little
//      more than a loop writing those values followed by the same repaints;
// (25) one mouse move of a lift of 100 000 selected records costs little more than a loop adding
//      to those values followed by the same repaints;
// and a drawing across a million records holds no node per record: at most 20 bytes a record.

#include "bench_files.h"
#include "cell/cell_window.h"
#include "window/commands/plot_commands.h"
#include "window/control_names.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/plot/qv_plot.h"
#include "window_support.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QUndoStack>
#include <benchmark/benchmark.h>
#include <optional>

namespace tarvel::bench {
namespace {

class PlotPaints final : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// tarvel_cell with `records` records loaded, whose values wander as a track's do, and the plot
// shown, 1200 x 500, beside it.
class GestureWindow
{
public:
    explicit GestureWindow(int records) : window(chooser, messages), gridPaints(*grid().viewport())
    {
        window.show();
        open(window, chooser, control::trackLengthButton, BenchFiles::instance().trackHeaderFile());
        open(window, chooser, control::readButton,
             BenchFiles::instance().wanderingModelFile(records));
        for (QAction* action : window.actions())
            if (action->text().startsWith(QStringLiteral("QV &Plot")))
                action->trigger();
        plot = window.findChild<QvPlot*>(control::qvPlot);
        plot->resize(1200, 500);
        QApplication::processEvents();
        plot->installEventFilter(&plotPaints);
    }

    ValueGrid& grid() const { return *window.findChild<ValueGrid*>(control::grid); }
    QUndoStack& stack() const { return *window.findChild<QUndoStack*>(); }

    // The first place down the plot's pixel column `x` where a press grabs a point of the records
    // `first` to `last`, with the grid scrolled to its record so that the grid shows its changes.
    std::optional<QPoint> grabbable(int x, int first, int last)
    {
        for (int y = 0; y < plot->height(); ++y)
            if (const auto cell = plot->pointAt(QPointF(x, y));
                cell && cell->record >= first && cell->record <= last) {
                grid().scrollToCell(cell->record + 1, cell->column + 2);
                QApplication::processEvents();
                return QPoint(x, y);
            }
        return std::nullopt;
    }

    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, plot->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          modifiers);
        QApplication::sendEvent(plot, &event);
    }
    void press(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    }
    void move(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseMove, at, Qt::LeftButton, modifiers);
    }
    void release(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        send(QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
    }
    // The repaints a move brings; false when the plot, or the grid that shows the values moved,
    // was not repainted.
    bool repainted(bool gridShowsThem = true)
    {
        const int before = plotPaints.paints;
        return processEventsRepainting(gridPaints) == gridShowsThem && plotPaints.paints > before;
    }
    // The grid's area a change of records `first` to `last` of value column `column` updates,
    // as a change of a range of cells does: their cells in view, empty when none is.
    QRect gridAreaOf(int first, int last, int column) const
    {
        const ValueGrid& view = grid();
        const int shownColumn = gridColumnOf(column);
        const QRect area = view.visualRect(view.model()->index(first, shownColumn)) |
                           view.visualRect(view.model()->index(last, shownColumn));
        return area & view.viewport()->rect();
    }
    // The repaints a gesture's move brings, without the gesture: the whole plot, and `gridArea`
    // of the grid's viewport.
    bool repaintedAsAMove(const QRect& gridArea)
    {
        plot->update();
        grid().viewport()->update(gridArea);
        return repainted(!gridArea.isEmpty());
    }

    NamedFileChooser chooser;
    CountedMessages messages;
    CellWindow window;
    PaintCounter gridPaints;
    PlotPaints plotPaints;
    QvPlot* plot = nullptr;
};

// A press on the grabbed point, a move past the drag distance, then each timed move up or down by
// turns, with the repaints it brings; released after the last.
void timeMovesOfGrabbedPoint(benchmark::State& state, GestureWindow& shown, QPoint grabbed)
{
    shown.press(grabbed);
    shown.move(grabbed + QPoint(0, 20)); // past the drag distance: the drag begins
    shown.repainted();
    bool up = false;
    for (auto _ : state) {
        up = !up;
        shown.move(grabbed + QPoint(0, up ? -30 : 30));
        if (!shown.repainted())
            state.SkipWithError("the move was not repainted");
    }
    shown.release(grabbed);
}

// One move of a drag of a point in the middle of the track, up and down by turns.
void dragStep(benchmark::State& state, int records)
{
    GestureWindow shown(records);
    const auto grabbed = shown.grabbable(600, 0, records - 1);
    if (!grabbed) {
        state.SkipWithError("no point to grab");
        return;
    }
    timeMovesOfGrabbedPoint(state, shown, *grabbed);
    if (shown.stack().count() != 1 || shown.messages.shown > 0)
        state.SkipWithError("the drag made no one step");
}

constexpr int blockRecords = 1'000'000;
constexpr int drawnRecords = 10'000;
constexpr int drawingEvents = 50;

// The window of the drawing below, the plot and the grid showing the records it draws.
void showDrawnRecords(GestureWindow& shown)
{
    constexpr int first = blockRecords / 2;
    shown.plot->showRecords(first - drawnRecords / 2, 2 * drawnRecords);
    shown.grid().setCurrentCell(first + 1, 2); // the column drawn: Forward1
    shown.grid().scrollToCell(first + 1, 2);
    QApplication::processEvents();
}

// A Ctrl+drag across 10 000 records of the middle of the track, shown 20 000 records wide, in
// 50 mouse events with the repaints after each; its step undone, unmeasured, after each.
void drawing(benchmark::State& state)
{
    GestureWindow shown(blockRecords);
    constexpr int first = blockRecords / 2;
    showDrawnRecords(shown);
    const QPointF from = shown.plot->placeOf({first, 0});
    const QPointF to = shown.plot->placeOf({first + drawnRecords - 1, 0});
    const int y = shown.plot->height() / 2;
    for (auto _ : state) {
        shown.press(QPoint(int(from.x()), y), Qt::ControlModifier);
        for (int event = 1; event <= drawingEvents; ++event) {
            const double x = from.x() + (to.x() - from.x()) * event / drawingEvents;
            shown.move(QPoint(int(std::lround(x)), y + (event % 2 == 0 ? 40 : -40)),
                       Qt::ControlModifier);
            // The grid shows the first records drawn.
            if (!shown.repainted(event == 1))
                state.SkipWithError("the drawing was not repainted");
        }
        shown.release(QPoint(int(to.x()), y), Qt::ControlModifier);
        state.PauseTiming();
        if (shown.stack().count() != 1)
            state.SkipWithError("the drawing made no one step");
        shown.stack().undo();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// The values of that drawing, written by a plain loop, the straight lines between its events,
// each event's followed by the repaints the drawing's event brings.
void plainDrawnValues(benchmark::State& state)
{
    GestureWindow shown(blockRecords);
    showDrawnRecords(shown);
    constexpr int first = blockRecords / 2;
    std::vector<std::int32_t> values(drawnRecords);
    for (auto _ : state) {
        for (int event = 0; event < drawingEvents; ++event) {
            const int from = event * drawnRecords / drawingEvents;
            const int to = (event + 1) * drawnRecords / drawingEvents;
            const std::int64_t low = event % 2 == 0 ? 1000 : 2'000'000;
            const std::int64_t rise = (event % 2 == 0 ? 2'000'000 : 1000) - low;
            for (int record = from; record < to; ++record)
                values[std::size_t(record)] =
                    static_cast<std::int32_t>(low + rise * (record - from) / (to - from));
            benchmark::DoNotOptimize(values.data());
            benchmark::ClobberMemory();
            // The drawing's first event reaches its first records, in view; the others do not.
            const QRect gridArea =
                event == 0 ? shown.gridAreaOf(first + from, first + to, 0) : QRect();
            if (!shown.repaintedAsAMove(gridArea))
                state.SkipWithError("the plot was not repainted");
        }
    }
}

constexpr int liftedRecords = 100'000;

constexpr int firstLifted = blockRecords / 2;

// The window of that lift: those records selected, the grid showing the middle one. The place
// of a point of it.
std::optional<QPoint> selectLifted(GestureWindow& shown)
{
    shown.grid().selectCells(
        {firstLifted, firstLifted + liftedRecords - 1, 0, valueColumnCount - 1});
    const int x = int(shown.plot->placeOf({firstLifted + liftedRecords / 2, 0}).x());
    return shown.grabbable(x, firstLifted, firstLifted + liftedRecords - 1);
}

// One move of a lift of 100 000 selected records, up and down by turns.
void liftStep(benchmark::State& state)
{
    GestureWindow shown(blockRecords);
    const auto grabbed = selectLifted(shown);
    if (!grabbed) {
        state.SkipWithError("no selected point to grab");
        return;
    }
    timeMovesOfGrabbedPoint(state, shown, *grabbed);
    if (!shown.stack().undoText().startsWith(QStringLiteral("Lift of")))
        state.SkipWithError("the press made no lift");
}

// Those values added to by a plain loop, followed by the repaints the lift's move brings.
void plainAddition(benchmark::State& state)
{
    GestureWindow shown(blockRecords);
    const auto grabbed = selectLifted(shown);
    if (!grabbed) {
        state.SkipWithError("no selected point to grab");
        return;
    }
    const QRect gridArea = shown.gridAreaOf(firstLifted, firstLifted + liftedRecords - 1,
                                            shown.plot->pointAt(*grabbed)->column);
    std::vector<std::int32_t> values(liftedRecords, 5 * 19685);
    bool up = false;
    for (auto _ : state) {
        up = !up;
        const std::int32_t added = up ? 60'000 : -60'000;
        for (auto& value : values)
            value += added;
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
        if (!shown.repaintedAsAMove(gridArea))
            state.SkipWithError("the plot or the grid was not repainted");
    }
}

// The heap a drawing across the whole track holds at its end, before its release, beyond what
// the process held before its press, per record. A value of another column nudged before, as
// a session's earlier edits do, has the document hold its copy of the file's values already: the
// figure counts what the drawing holds.
void drawingMemory(benchmark::State& state)
{
    double perRecord = 0;
    for (auto _ : state) {
        GestureWindow shown(blockRecords);
        shown.grid().setCurrentCell(1, 5); // Back2
        shown.window.findChild<QAction*>(command::nudgeUp)->trigger();
        shown.grid().setCurrentCell(1, 2);
        QApplication::processEvents();
        if (shown.stack().count() != 1)
            state.SkipWithError("the nudge made no step");
        const QPointF from = shown.plot->placeOf({0, 0});
        const QPointF to = shown.plot->placeOf({blockRecords - 1, 0});
        const int y = shown.plot->height() / 2;
        const auto before = heapBytesInUse();
        shown.press(QPoint(int(from.x()), y), Qt::ControlModifier);
        for (int x = int(from.x()) + 4; x <= int(to.x()) + 4; x += 4) {
            shown.move(QPoint(x, y + (x % 8 == 0 ? 30 : -30)), Qt::ControlModifier);
            QApplication::processEvents();
        }
        perRecord = double(heapBytesInUse() - before) / blockRecords;
        shown.release(QPoint(int(to.x()) + 4, y), Qt::ControlModifier);
        if (!shown.stack().undoText().startsWith(QStringLiteral("Drawing over 1000000 Records")))
            state.SkipWithError("the drawing did not cross the track");
    }
    state.counters["bytes per record"] = perRecord;
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    for (const int records : {2048, 1'000'000})
        benchmark::RegisterBenchmark(("drag step/" + std::to_string(records) + " records").c_str(),
                                     dragStep, records)
            ->Repetitions(10)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("drawing/10000 of 1000000 records", drawing)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plain loop and repaints/10000 drawn values", plainDrawnValues)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("lift step/100000 records", liftStep)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plain loop and repaints/100000 values added", plainAddition)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("memory/drawing across 1000000 records", drawingMemory)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);
    return runWindowBenchmarks(
        argc, argv,
        {
            {"(23) one drag step at 1 000 000 records / at 2 048, with the repaints", atMost(1.3),
             "drag step/1000000 records", "drag step/2048 records"},
            {"(24) drawing across 10 000 of 1 000 000 records, with its step and repaints / a "
             "plain loop with the same repaints",
             atMost(3), "drawing/10000 of 1000000 records",
             "plain loop and repaints/10000 drawn values"},
            {"(25) one move of a lift of 100 000 records, with its repaints / a plain loop with "
             "the same repaints",
             atMost(3), "lift step/100000 records", "plain loop and repaints/100000 values added"},
        },
        {
            {"(24) memory of a drawing across 1 000 000 records, bytes a record beyond what was "
             "held before the press",
             atMost(20), "memory/drawing across 1000000 records", "bytes per record"},
        });
}
