// Undo of the largest paste, 2048 records of four values, against the paste itself: both through
// the keys and buttons a user presses, each with the repaint of the grid that follows it.

#include "bench_files.h"
#include "block/block_window.h"
#include "window/control_names.h"
#include "window/grid_view/value_grid.h"
#include "window_support.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <benchmark/benchmark.h>

namespace tarvel::bench {
namespace {

constexpr int records = 2048;

class PastingWindow
{
public:
    PastingWindow() : window(chooser, messages), counter(*grid().viewport())
    {
        window.show();
        // Ctrl+Z is the active window's; an X server without a window manager activates none.
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        open(window, chooser, control::trackLengthButton, BenchFiles::instance().trackHeaderFile());
        open(window, chooser, control::readButton, BenchFiles::instance().modelFile(64, records));
        QApplication::processEvents();
        // Every pasted text differs from the text its cell shows.
        QString text;
        for (int row = 1; row <= records; ++row)
            text += QStringLiteral("%1.5\t-%1.5\t%1.25\t-%1.25\r\n").arg(row);
        QGuiApplication::clipboard()->setText(text);
        loadedText = grid().text(records, 5);
    }

    ValueGrid& grid() const { return *window.findChild<ValueGrid*>(control::grid); }

    // Each with the repaint it leads to; false when the grid was not repainted.
    bool paste()
    {
        grid().setCurrentCell(1, 2);
        click(window, control::pasteButton);
        return processEventsRepainting(counter);
    }
    bool undo()
    {
        QTest::keyClick(&grid(), Qt::Key_Z, Qt::ControlModifier);
        return processEventsRepainting(counter);
    }

    NamedFileChooser chooser;
    CountedMessages messages;
    BlockWindow window;
    // The last cell as loaded.
    QString loadedText;
    bool active = false;

private:
    PaintCounter counter;
};

void paste(benchmark::State& state)
{
    PastingWindow pasting;
    if (!pasting.active)
        state.SkipWithError("the window is not active");
    for (auto _ : state) {
        if (!pasting.paste())
            state.SkipWithError("the paste was not repainted");
        state.PauseTiming();
        pasting.undo();
        state.ResumeTiming();
    }
    if (pasting.messages.shown > 0)
        state.SkipWithError("the paste was refused");
}

void undo(benchmark::State& state)
{
    PastingWindow pasting;
    if (!pasting.active)
        state.SkipWithError("the window is not active, so Ctrl+Z reaches no one");
    for (auto _ : state) {
        state.PauseTiming();
        pasting.paste();
        state.ResumeTiming();
        if (!pasting.undo())
            state.SkipWithError("the undo was not repainted");
    }
    if (pasting.messages.shown > 0 || pasting.grid().text(records, 5) != pasting.loadedText)
        state.SkipWithError("the undo did not give the cells back");
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    benchmark::RegisterBenchmark("paste/2048 x 4", paste)
        ->Repetitions(5)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("undo/2048 x 4 paste", undo)
        ->Repetitions(5)
        ->Unit(benchmark::kMicrosecond);
    return runWindowBenchmarks(argc, argv,
                               {
                                   {"(14) undo of a 2048 x 4 paste / the paste, with repaints",
                                    atMost(1.5), "undo/2048 x 4 paste", "paste/2048 x 4"},
                               });
}
