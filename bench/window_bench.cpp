// The window at scale, through the real load command and the real keys, each figure including
// the repaint that the user waits for:
// (4) each record a load adds costs the same from a million records up as below a million;
// (8) a load of a million records costs little more than reading their QV block and painting
//     the grid that shows it;
// (9) after that load the process holds little more than the values themselves;
// (11) a page key costs the same at a million rows as at two thousand;
// (16) a cell of 10 MB costs no more to repaint than one of 10 bytes;
// (15) one cell of 50 MB through the entry road costs little more than converting its text;
// (22) a paste of 50 MB into the open cell editor costs no more than the same paste onto the grid;
// (26) switching Exact Values on at a million records costs no more than a repaint.

#include "bench_files.h"
#include "cell/cell_editor.h"
#include "cell/cell_window.h"
#include "core/qv_block.h"
#include "core/qv_document.h"
#include "window/control_names.h"
#include "window/grid_view/value_grid.h"
#include "window_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace tarvel::bench {
namespace {

// A tarvel_cell window on the screen with a track header read, ready to load.
class ReadyWindow
{
public:
    ReadyWindow() : window(chooser, messages)
    {
        window.show();
        QApplication::processEvents();
        open(window, chooser, control::trackLengthButton, BenchFiles::instance().trackHeaderFile());
    }

    // Through the load button, then the repaint that shows the new rows.
    void load(int records)
    {
        open(window, chooser, control::readButton, BenchFiles::instance().modelFile(64, records));
        QApplication::processEvents();
    }

    ValueGrid& grid() const { return *window.findChild<ValueGrid*>(QLatin1String(control::grid)); }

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

void fillGrid(benchmark::State& state, int records)
{
    ReadyWindow ready;
    BenchFiles::instance().modelFile(64, records);
    for (auto _ : state) {
        state.PauseTiming();
        ready.load(0);
        state.ResumeTiming();
        ready.load(records);
    }
    if (ready.messages.shown > 0 || ready.grid().rowCount() != records + 1)
        state.SkipWithError("a load was refused");
}

// The work a load cannot do without: its QV block read, and the grid that shows it painted.
void readAndPaint(benchmark::State& state)
{
    constexpr int records = 1'000'000;
    ReadyWindow ready;
    ready.load(records);
    const auto& path = BenchFiles::instance().modelFile(64, records);
    for (auto _ : state) {
        auto block = readQvBlock(path);
        if (!block)
            state.SkipWithError("the block was not found");
        benchmark::DoNotOptimize(block);
        ready.grid().viewport()->repaint();
    }
}

// What a load of a million records adds to the memory the process holds, per record, over the
// 16 bytes of its four values.
void residentMemory(benchmark::State& state)
{
    constexpr int records = 1'000'000;
    ReadyWindow ready;
    BenchFiles::instance().modelFile(64, records);
    double perRecord = 0;
    for (auto _ : state) {
        ready.load(0);
        const auto before = heapBytesInUse();
        ready.load(records);
        perRecord = double(heapBytesInUse() - before) / records;
    }
    state.counters["bytes per record / 16"] = perRecord / 16;
}

void pageKey(benchmark::State& state, int records)
{
    ReadyWindow ready;
    ready.load(records);
    ValueGrid& grid = ready.grid();
    grid.setCurrentCell(1, 2);
    grid.setFocus();
    QApplication::processEvents();
    bool down = true;
    for (auto _ : state) {
        const auto key = down ? Qt::Key_PageDown : Qt::Key_PageUp;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
        QApplication::sendEvent(&grid, &release);
        QApplication::processEvents();
        down = !down;
    }
    if (grid.currentRow() < 1)
        state.SkipWithError("the keys did not move the current cell");
}

// The grid repainted with the current cell holding a text of `characters`, in view.
void repaintCell(benchmark::State& state, qsizetype characters)
{
    ReadyWindow ready;
    ready.load(2048);
    ready.grid().setCurrentCell(1, 2);
    ready.enter(QString(characters, QLatin1Char('7')));
    for (auto _ : state)
        ready.grid().viewport()->repaint();
}

// View > Exact Values, as the menu offers it.
QAction& exactValuesEntry(const QWidget& window)
{
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QStringLiteral("&Exact Values"))
            return *action;
    throw std::logic_error("no Exact Values entry");
}

// The grid of a million records repainted, exact values shown or not.
void repaintMillion(benchmark::State& state)
{
    ReadyWindow ready;
    ready.load(1'000'000);
    for (auto _ : state)
        ready.grid().viewport()->repaint();
}

// Exact Values switched on with a million records loaded, and the repaint that shows it.
void switchExactValuesOn(benchmark::State& state)
{
    ReadyWindow ready;
    ready.load(1'000'000);
    QAction& entry = exactValuesEntry(ready.window);
    // On, so that each round switches it off untimed and on again timed.
    entry.trigger();
    for (auto _ : state) {
        state.PauseTiming();
        entry.trigger();
        ready.grid().viewport()->repaint();
        state.ResumeTiming();
        entry.trigger();
        ready.grid().viewport()->repaint();
    }
    const auto* shown = ready.window.findChild<QWidget*>(QLatin1String(control::statusExactValues));
    if (!entry.isChecked() || !shown || !shown->isVisible())
        state.SkipWithError("the window does not show exact values");
}

// One cell given a text of 50 MB by the entry road, repaint included.
void enterLongText(benchmark::State& state)
{
    ReadyWindow ready;
    ready.load(2048);
    ready.grid().setCurrentCell(1, 2);
    const QString text(longTextCharacters, QLatin1Char('7'));
    for (auto _ : state) {
        ready.enter(text);
        state.PauseTiming();
        ready.enter(QStringLiteral("0"));
        state.ResumeTiming();
    }
    state.counters["peak memory / text bytes"] =
        peakMemoryGrowth([&] { ready.enter(text); }) / double(text.size());
}

// Ctrl+V, pressed and released, and the repaint that follows.
void pressPaste(QWidget& widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"));
    QApplication::sendEvent(&widget, &press);
    QApplication::sendEvent(&widget, &release);
    QApplication::processEvents();
}

// A 50 MB clipboard text pasted into the cell editor, open over a cell, with its repaint.
void pasteIntoCellEditor(benchmark::State& state)
{
    ReadyWindow ready;
    ready.load(2048);
    auto& editor = *ready.window.findChild<CellEditor*>(QLatin1String(control::cellEditor));
    const QString text(longTextCharacters, QLatin1Char('7'));
    QGuiApplication::clipboard()->setText(text);
    const auto open = [&] {
        ready.grid().setCurrentCell(1, 2);
        editor.openOverCurrentCell();
        QApplication::processEvents();
    };
    open();
    for (auto _ : state) {
        pressPaste(editor);
        state.PauseTiming();
        open();
        state.ResumeTiming();
    }
    state.counters["peak memory / text bytes"] =
        peakMemoryGrowth([&] { pressPaste(editor); }) / double(text.size());
    if (editor.isHidden() || editor.fullText().size() != text.size())
        state.SkipWithError("the editor did not take the text");
}

// The same paste onto the grid, into its current cell, with the repaint.
void pasteOntoGrid(benchmark::State& state)
{
    ReadyWindow ready;
    ready.load(2048);
    QGuiApplication::clipboard()->setText(QString(longTextCharacters, QLatin1Char('7')));
    for (auto _ : state) {
        ready.grid().setCurrentCell(1, 2);
        ready.grid().setFocus();
        pressPaste(ready.grid());
        state.PauseTiming();
        ready.grid().setCurrentCell(1, 2);
        ready.enter(QStringLiteral("0"));
        state.ResumeTiming();
    }
    ready.grid().setCurrentCell(1, 2);
    pressPaste(ready.grid());
    if (ready.window.document().text({0, 0}).size() != std::size_t(longTextCharacters))
        state.SkipWithError("the paste did not give the cell the text");
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    for (const int records : {100'000, 1'000'000, 4'000'000}) {
        const auto count = std::to_string(records);
        benchmark::RegisterBenchmark(("fill/" + count + " records").c_str(), fillGrid, records)
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("read and paint/1000000 records", readAndPaint)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("memory/1000000 records", residentMemory)
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    for (const int records : {2048, 1'000'000})
        benchmark::RegisterBenchmark(("page key/" + std::to_string(records) + " rows").c_str(),
                                     pageKey, records)
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("repaint/a 10 MB cell in view", repaintCell, 10'000'000)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("repaint/a 10-byte cell in view", repaintCell, 10)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("repaint/1000000 records", repaintMillion)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("exact values/switched on at 1000000 records", switchExactValuesOn)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("entry/one cell of 50 MB", enterLongText)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("utf-8/a 50 MB text", longTextToUtf8)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("paste/50 MB into the open cell editor", pasteIntoCellEditor)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("paste/50 MB onto the grid", pasteOntoGrid)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);

    return runWindowBenchmarks(
        argc, argv,
        {
            {"(4) fill, cost per record added from 1 000 000 to 4 000 000 / from 100 000 to "
             "1 000 000",
             atMost(1.3),
             {"fill/4000000 records", "fill/1000000 records", 3'000'000},
             {"fill/1000000 records", "fill/100000 records", 900'000}},
            {"(8) load of 1 000 000 records with its paint / readQvBlock and a paint of the grid",
             atMost(3), "fill/1000000 records", "read and paint/1000000 records"},
            {"(11) page key at 1 000 000 rows / at 2 048, with the repaint", atMost(1.3),
             "page key/1000000 rows", "page key/2048 rows"},
            {"(16) repaint with a 10 MB cell in view / with a 10-byte cell", atMost(1.2),
             "repaint/a 10 MB cell in view", "repaint/a 10-byte cell in view"},
            {"(15) entry of one 50 MB cell, repaint included / its text to UTF-8 once", atMost(10),
             "entry/one cell of 50 MB", "utf-8/a 50 MB text"},
            {"(22) a 50 MB paste into the open cell editor / onto the grid, each with its repaint",
             atMost(1.5), "paste/50 MB into the open cell editor", "paste/50 MB onto the grid"},
            {"(26) Exact Values switched on at 1 000 000 records, with its repaint / a repaint",
             atMost(1.5), "exact values/switched on at 1000000 records", "repaint/1000000 records"},
        },
        {
            {"(9) bytes held per record after a 1 000 000-record load / 16", atMost(2),
             "memory/1000000 records", "bytes per record / 16"},
            {"(15) peak memory of a 50 MB entry / its text's bytes", atMost(4),
             "entry/one cell of 50 MB", "peak memory / text bytes"},
            {"(22) peak memory of a 50 MB paste into the cell editor / its text's bytes", atMost(4),
             "paste/50 MB into the open cell editor", "peak memory / text bytes"},
        });
}
