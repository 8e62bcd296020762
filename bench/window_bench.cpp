// The window: filling the grid through the real load command must cost the same per record for
// a million records as for 2 048, and the tarvel_cell window must start about as fast as a bare
// window of its size.

#include "bench_files.h"
#include "cell/cell_window.h"
#include "window/control_names.h"
#include "window/value_grid.h"
#include "window_support.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace tarvel::bench {
namespace {

void fillGrid(benchmark::State& state, int records)
{
    NamedFileChooser chooser;
    CountedMessages messages;
    CellWindow window(chooser, messages);
    window.show();
    QApplication::processEvents();
    open(window, chooser, control::trackLengthButton, BenchFiles::instance().trackHeaderFile());
    const auto& empty = BenchFiles::instance().modelFile(64, 0);
    const auto& full = BenchFiles::instance().modelFile(64, records);
    for (auto _ : state) {
        state.PauseTiming();
        open(window, chooser, control::readButton, empty);
        QApplication::processEvents();
        chooser.choose(full);
        state.ResumeTiming();
        click(window, control::readButton);
        QApplication::processEvents();
    }
    if (messages.shown > 0)
        state.SkipWithError("a load was refused");
}

// A tarvel_cell window on the screen with 2048 records loaded, the first value cell current.
class LoadedCellWindow
{
public:
    LoadedCellWindow() : window(chooser, messages)
    {
        window.show();
        open(window, chooser, control::trackLengthButton, BenchFiles::instance().trackHeaderFile());
        open(window, chooser, control::readButton, BenchFiles::instance().modelFile(64, 2048));
        grid().setCurrentCell(1, 2);
        QApplication::processEvents();
    }

    ValueGrid& grid() const { return *window.findChild<ValueGrid*>(control::grid); }

    // What Enter in an editor does, and the repaint that follows.
    void enter(const QString& text)
    {
        window.editCurrentCell(text);
        QApplication::processEvents();
    }

    NamedFileChooser chooser;
    CountedMessages messages;
    CellWindow window;
};

// The grid repainted with the current cell holding a text of `characters`, in view: a long text
// must cost no more to paint than a short one.
void repaintCell(benchmark::State& state, qsizetype characters)
{
    LoadedCellWindow loaded;
    loaded.enter(QString(characters, QLatin1Char('7')));
    for (auto _ : state)
        loaded.grid().viewport()->repaint();
}

// One cell given a text of 50 MB by the entry road, repaint included.
void enterLongText(benchmark::State& state)
{
    LoadedCellWindow loaded;
    const QString text(longTextCharacters, QLatin1Char('7'));
    for (auto _ : state) {
        loaded.enter(text);
        state.PauseTiming();
        loaded.enter(QStringLiteral("0"));
        state.ResumeTiming();
    }
    state.counters["peak memory / text bytes"] =
        peakMemoryGrowth([&] { loaded.enter(text); }) / double(text.size());
}

template <class Window> void startUp(benchmark::State& state)
{
    NamedFileChooser chooser;
    CountedMessages messages;
    for (auto _ : state) {
        auto window = [&] {
            if constexpr (std::is_same_v<Window, CellWindow>) {
                return std::make_unique<CellWindow>(chooser, messages);
            } else {
                auto bare = std::make_unique<QWidget>();
                bare->resize(567, 420);
                return bare;
            }
        }();
        window->show();
        window->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    for (const int records : {2048, 1000000})
        benchmark::RegisterBenchmark(("fill/" + std::to_string(records) + " records").c_str(),
                                     fillGrid, records)
            ->Repetitions(3)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("repaint/a 10 MB cell in view", repaintCell, 10'000'000)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("repaint/a 10-byte cell in view", repaintCell, 10)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("entry/one cell of 50 MB", enterLongText)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("utf-8/a 50 MB text", longTextToUtf8)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("start/tarvel_cell window", startUp<tarvel::CellWindow>)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("start/bare window", startUp<QWidget>)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);

    return runWindowBenchmarks(
        argc, argv,
        {
            {"(4) fill per record, 1 000 000 / 2 048 records (target <= 1.5)",
             "fill/1000000 records", "fill/2048 records", 1000000, 2048},
            {"(7) start-up, tarvel_cell window / bare window (target <= 1.5)",
             "start/tarvel_cell window", "start/bare window"},
            {"(12) repaint with a 10 MB cell in view / with a 10-byte cell (target <= 1.2)",
             "repaint/a 10 MB cell in view", "repaint/a 10-byte cell in view"},
            {"(11) entry of one 50 MB cell, repaint included / its text to UTF-8 once",
             "entry/one cell of 50 MB", "utf-8/a 50 MB text"},
        });
}
