// The plot at scale, each figure against the same work at a small size, or against a plain
// reckoning of the same values, in the same run:
// (17) a repaint of the whole track costs the same at a million records as at two thousand;
// (18) so does one edit, through the plot's update and repaint;
// (19) Fill Linearly of a million records' four values, one step with the repaint of the grid and
//      the plot, costs little more than a loop that reckons the same values, and its undo no
//      more than the fill;
// (20) the envelope summary it draws from takes at most 4 bytes a record.

#include "bench_files.h"
#include "cell/cell_window.h"
#include "core/qv_block.h"
#include "window/control_names.h"
#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"
#include "window/plot/qv_plot.h"
#include "window_support.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <benchmark/benchmark.h>

namespace tarvel::bench {
namespace {

QvBlock wanderingBlock(int records)
{
    return {{8, records * 4}, wanderingValues(records)};
}

// Counts the plot's paints, so that a benchmark that saw none fails rather than report a figure.
class PaintCount final : public QObject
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

void repaintWholeTrack(benchmark::State& state, int records)
{
    QvDocumentModel model;
    model.load(wanderingBlock(records), 100'000);
    QvPlot plot(model);
    plot.resize(1200, 500);
    plot.show();
    QApplication::processEvents();
    PaintCount count;
    plot.installEventFilter(&count);
    for (auto _ : state)
        plot.repaint();
    if (count.paints < static_cast<int>(state.iterations()))
        state.SkipWithError("the plot was not painted");
}

void editOneCell(benchmark::State& state, int records)
{
    QvDocumentModel model;
    model.load(wanderingBlock(records), 100'000);
    QvPlot plot(model);
    plot.resize(1200, 500);
    plot.show();
    QApplication::processEvents();
    PaintCount count;
    plot.installEventFilter(&count);
    // Each edit gives the cell in the middle of the track another text than the one before.
    const ValueCell cell{records / 2 - 1, 1};
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        const ValueContent edit{cell, odd ? "12.5" : "-7.25", std::nullopt};
        model.setContents({&edit, 1}, {});
        plot.repaint();
    }
    if (count.paints < static_cast<int>(state.iterations()))
        state.SkipWithError("the plot was not painted");
}

constexpr int filledRecords = 1'000'000;

// tarvel_cell with a million records loaded, every value cell selected, and the plot shown.
class FillingWindow
{
public:
    FillingWindow() : window(chooser, messages), gridPaints(*grid().viewport())
    {
        window.show();
        open(window, chooser, control::trackLengthButton, BenchFiles::instance().trackHeaderFile());
        open(window, chooser, control::readButton,
             BenchFiles::instance().modelFile(64, filledRecords));
        action(QStringLiteral("QV &Plot")).trigger();
        plot = window.findChild<QvPlot*>(control::qvPlot);
        // 1200 by 500 pixels whatever the screen: floating, as where a screen is too low for it
        // docked.
        auto* dock = window.findChild<QDockWidget*>(control::qvPlotDock);
        dock->setFloating(true);
        dock->resize(dock->size() + QSize(1200, 500) - plot->size());
        QApplication::processEvents();
        plot->installEventFilter(&plotPainted);
        grid().selectCells({0, filledRecords - 1, 0, valueColumnCount - 1});
    }

    ValueGrid& grid() const { return *window.findChild<ValueGrid*>(control::grid); }
    QAction& action(const QString& text) const
    {
        for (QAction* action : window.actions())
            if (action->text().startsWith(text))
                return *action;
        std::abort();
    }

    // Each with the repaints of the grid and the plot; false when either was not repainted.
    bool run(const QString& command)
    {
        const int plotBefore = plotPainted.paints;
        action(command).trigger();
        return processEventsRepainting(gridPaints) && plotPainted.paints > plotBefore;
    }
    bool fill() { return run(QStringLiteral("Fill &Linearly")); }
    bool undo() { return run(QStringLiteral("&Undo")); }

    NamedFileChooser chooser;
    CountedMessages messages;
    CellWindow window;
    PaintCounter gridPaints;
    PaintCount plotPainted;
    QvPlot* plot = nullptr;
};

void fillLinearly(benchmark::State& state)
{
    FillingWindow filling;
    for (auto _ : state) {
        if (!filling.fill())
            state.SkipWithError("Fill Linearly was not repainted");
        state.PauseTiming();
        filling.undo();
        state.ResumeTiming();
    }
    if (filling.messages.shown > 0)
        state.SkipWithError("Fill Linearly was refused");
}

void undoFill(benchmark::State& state)
{
    FillingWindow filling;
    for (auto _ : state) {
        state.PauseTiming();
        filling.fill();
        state.ResumeTiming();
        if (!filling.undo())
            state.SkipWithError("the undo was not repainted");
    }
}

// The same values as Fill Linearly gives, reckoned in a plain loop: each column's line between
// its first and last value, to the nearest file unit, halves to even.
void plainLinearValues(benchmark::State& state)
{
    const auto block = wanderingBlock(filledRecords);
    const auto& values = block.values;
    std::vector<std::int32_t> line(values.size());
    const std::int64_t steps = filledRecords - 1;
    for (auto _ : state) {
        for (std::size_t k = 0; k < 4; ++k) {
            const std::int64_t first = values[k];
            const std::int64_t rise = values[values.size() - 4 + k] - first;
            for (std::int64_t i = 0; i <= steps; ++i) {
                const std::int64_t numerator = first * steps + rise * i;
                std::int64_t quotient = numerator / steps;
                std::int64_t remainder = numerator % steps;
                if (remainder < 0) {
                    --quotient;
                    remainder += steps;
                }
                if (2 * remainder > steps || (2 * remainder == steps && quotient % 2 != 0))
                    ++quotient;
                line[static_cast<std::size_t>(i) * 4 + k] = static_cast<std::int32_t>(quotient);
            }
        }
        benchmark::DoNotOptimize(line.data());
        benchmark::ClobberMemory();
    }
}

void summaryMemory(benchmark::State& state)
{
    constexpr int records = 1'000'000;
    const auto block = wanderingBlock(records);
    double summaryPerRecord = 0;
    double plotPerRecord = 0;
    for (auto _ : state) {
        const auto before = heapBytesInUse();
        {
            EnvelopeSummary summary;
            summary.rebuild(block.values);
            summaryPerRecord = double(heapBytesInUse() - before) / records;
        }
        QvDocumentModel model;
        model.load(block, 100'000);
        const auto loaded = heapBytesInUse();
        QvPlot plot(model);
        plotPerRecord = double(heapBytesInUse() - loaded) / records;
    }
    state.counters["summary bytes per record"] = summaryPerRecord;
    state.counters["plot bytes per record"] = plotPerRecord;
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    // A repaint takes about a millisecond, where the machine's own unrest is felt: ten
    // repetitions, so that the fastest of each is a steady figure.
    for (const int records : {2048, 1'000'000})
        benchmark::RegisterBenchmark(("repaint/" + std::to_string(records) + " records").c_str(),
                                     repaintWholeTrack, records)
            ->Repetitions(10)
            ->Unit(benchmark::kMillisecond);
    for (const int records : {2048, 1'000'000})
        benchmark::RegisterBenchmark(("edit/" + std::to_string(records) + " records").c_str(),
                                     editOneCell, records)
            ->Repetitions(10)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("fill linearly/1000000 x 4 cells", fillLinearly)
        ->Repetitions(5)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("undo of the fill/1000000 x 4 cells", undoFill)
        ->Repetitions(5)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("plain loop/1000000 x 4 values", plainLinearValues)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("memory/1000000 records", summaryMemory)
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    return runWindowBenchmarks(
        argc, argv,
        {
            {"(17) repaint of the whole plot at 1 000 000 records / at 2 048", atMost(1.3),
             "repaint/1000000 records", "repaint/2048 records"},
            {"(18) one edit at 1 000 000 records, with the plot's update and repaint / at 2 048",
             atMost(1.3), "edit/1000000 records", "edit/2048 records"},
            {"(19) Fill Linearly of 1 000 000 x 4 cells, one step, with its repaint / a plain loop",
             atMost(3), "fill linearly/1000000 x 4 cells", "plain loop/1000000 x 4 values"},
            {"(19) undo of that Fill Linearly, with its repaint / the fill", atMost(1.5),
             "undo of the fill/1000000 x 4 cells", "fill linearly/1000000 x 4 cells"},
        },
        {
            {"(20) memory of the plot's summary at 1 000 000 records, bytes a record", atMost(4),
             "memory/1000000 records", "summary bytes per record"},
        });
}
