// Copy and Paste of the largest block, 2048 records of four values, through the real buttons
// and the clipboard, against the floor of that work: as many plain string appends.

#include "bench_files.h"
#include "block/block_window.h"
#include "core/qv_document.h"
#include "window/control_names.h"
#include "window/value_grid.h"
#include "window_support.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <benchmark/benchmark.h>

namespace tarvel::bench {
namespace {

constexpr int records = 2048;

class LoadedBlockWindow
{
public:
    LoadedBlockWindow() : window(chooser, messages)
    {
        window.show();
        open(window, chooser, control::trackLengthButton, BenchFiles::instance().trackHeaderFile());
        open(window, chooser, control::readButton, BenchFiles::instance().modelFile(64, records));
        QApplication::processEvents();
    }

    ValueGrid& grid() const { return *window.findChild<ValueGrid*>(control::grid); }

    void selectAllValues()
    {
        click(window, control::multiSelectSwitch); // multi-select
        const auto* model = grid().model();
        grid().selectionModel()->select(
            QItemSelection(model->index(0, 2), model->index(records - 1, 5)),
            QItemSelectionModel::ClearAndSelect);
    }

    NamedFileChooser chooser;
    CountedMessages messages;
    BlockWindow window;
};

void copy(benchmark::State& state)
{
    LoadedBlockWindow loaded;
    loaded.selectAllValues();
    for (auto _ : state)
        click(loaded.window, control::copyButton);
    if (QGuiApplication::clipboard()->text().count(QLatin1Char('\n')) != records)
        state.SkipWithError("the copy is not the whole block");
}

void paste(benchmark::State& state)
{
    LoadedBlockWindow loaded;
    loaded.selectAllValues();
    click(loaded.window, control::copyButton);
    for (auto _ : state) {
        loaded.grid().setCurrentCell(1, 2);
        click(loaded.window, control::pasteButton);
        // The repaint of the visible cells that follows costs the same for any paste.
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (loaded.messages.shown > 0 || loaded.grid().currentRow() != records)
        state.SkipWithError("the paste was refused");
}

// One cell given a text of 50 MB through the clipboard, repaint included.
void pasteLongText(benchmark::State& state)
{
    LoadedBlockWindow loaded;
    const QString text(longTextCharacters, QLatin1Char('7'));
    const auto paste = [&] {
        loaded.grid().setCurrentCell(1, 2);
        click(loaded.window, control::pasteButton);
        QApplication::processEvents();
    };
    const auto emptyTheCell = [&] {
        loaded.window.editCurrentCell(QStringLiteral("0"));
        QApplication::processEvents();
    };
    QGuiApplication::clipboard()->setText(text);
    for (auto _ : state) {
        paste();
        state.PauseTiming();
        emptyTheCell();
        state.ResumeTiming();
    }
    state.counters["peak memory / text bytes"] = peakMemoryGrowth(paste) / double(text.size());
    if (loaded.window.document().text({1, 2}).size() != std::size_t(text.size()))
        state.SkipWithError("the paste did not give the cell the text");
}

void appends(benchmark::State& state)
{
    LoadedBlockWindow loaded;
    std::vector<std::string> texts;
    for (int row = 1; row <= records; ++row)
        for (int column = 2; column < 6; ++column)
            texts.push_back(loaded.window.document().text({row, column}));
    for (auto _ : state) {
        std::string text;
        for (const auto& cell : texts)
            text += cell;
        benchmark::DoNotOptimize(text);
    }
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    benchmark::RegisterBenchmark("copy/2048 x 4", copy)
        ->Repetitions(5)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("paste/2048 x 4", paste)
        ->Repetitions(5)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("appends/8192 cell texts", appends)
        ->Repetitions(5)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("paste/one cell of 50 MB", pasteLongText)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("utf-8/a 50 MB text", longTextToUtf8)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    return runWindowBenchmarks(argc, argv,
                               {
                                   {"(5) copy of 2048 x 4 / as many string appends",
                                    "copy/2048 x 4", "appends/8192 cell texts"},
                                   {"(5) paste of 2048 x 4 / as many string appends",
                                    "paste/2048 x 4", "appends/8192 cell texts"},
                                   {"(11) paste of one 50 MB cell, repaint included / its "
                                    "text to UTF-8 once",
                                    "paste/one cell of 50 MB", "utf-8/a 50 MB text"},
                               });
}
