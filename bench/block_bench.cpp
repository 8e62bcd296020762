// Copy and Paste of the largest block a track of 2048 records holds, 2048 x 4 values, through
// the real buttons and the clipboard. Copy is held against the floor of its work, as many plain
// string appends; Paste, the user's first onto a grid just loaded, with the repaint the user
// waits for, against that repaint alone: a repaint of the same grid showing the pasted texts,
// scrolled to the block's last cell as the paste leaves it, after an update that changed no
// text. (15) One cell given 50 MB through the clipboard, against converting that text once.

#include "bench_files.h"
#include "block/block_window.h"
#include "core/qv_document.h"
#include "core/qv_record.h"
#include "window/control_names.h"
#include "window/grid_view/value_grid.h"
#include "window_support.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QUndoStack>
#include <benchmark/benchmark.h>

namespace tarvel::bench {
namespace {

constexpr int records = 2048;

class LoadedBlockWindow
{
public:
    LoadedBlockWindow() : window(chooser, messages), counter(*grid().viewport())
    {
        window.show();
        open(window, chooser, control::trackLengthButton, BenchFiles::instance().trackHeaderFile());
        load();
    }

    // The model file read again: no cell edited, no step to undo.
    void load()
    {
        open(window, chooser, control::readButton, BenchFiles::instance().modelFile(64, records));
        QApplication::processEvents();
    }

    ValueGrid& grid() const { return *window.findChild<ValueGrid*>(QLatin1String(control::grid)); }

    void selectAllValues()
    {
        click(window, control::multiSelectSwitch);
        const auto* model = grid().model();
        grid().selectionModel()->select(
            QItemSelection(model->index(0, 2), model->index(records - 1, 5)),
            QItemSelectionModel::ClearAndSelect);
    }

    NamedFileChooser chooser;
    CountedMessages messages;
    BlockWindow window;
    PaintCounter counter;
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

// Block text of every value cell, each value other than the one a load shows.
QString blockText()
{
    QString text;
    for (int record = 0; record < records; ++record)
        for (int column = 0; column < valueColumnCount; ++column)
            // The numbers the grid's rows and columns once made.
            text += QString::number(recordNumber(record) * 10 + column + 102) +
                    QLatin1String(column < valueColumnCount - 1 ? "\t" : "\r\n");
    return text;
}

// The first paste onto the grid just loaded: every cell gets its first edit, and the step to
// undo is the only one.
void paste(benchmark::State& state)
{
    LoadedBlockWindow loaded;
    const QString text = blockText();
    QGuiApplication::clipboard()->setText(text);
    bool repainted = true;
    for (auto _ : state) {
        state.PauseTiming();
        // The paste before undone, so that the load has no unwritten edits to ask about.
        loaded.window.findChild<QUndoStack*>()->undo();
        loaded.load();
        loaded.grid().setCurrentCell(1, 2);
        QApplication::processEvents();
        state.ResumeTiming();
        click(loaded.window, control::pasteButton);
        repainted &= processEventsRepainting(loaded.counter);
    }
    const auto lastCell =
        QString::fromStdString(loaded.window.document().text({records - 1, valueColumnCount - 1}));
    if (loaded.messages.shown > 0 || !text.endsWith(lastCell + QLatin1String("\r\n")))
        state.SkipWithError("the paste was refused");
    if (!repainted)
        state.SkipWithError("the paste was not repainted");
}

void repaint(benchmark::State& state)
{
    LoadedBlockWindow loaded;
    auto& grid = loaded.grid();
    const auto* model = grid.model();
    // The grid as the paste leaves it: the pasted texts, the last cell current.
    QGuiApplication::clipboard()->setText(blockText());
    loaded.grid().setCurrentCell(1, 2);
    click(loaded.window, control::pasteButton);
    QApplication::processEvents();
    bool repainted = true;
    for (auto _ : state) {
        state.PauseTiming();
        grid.scrollToTop();
        QApplication::processEvents();
        state.ResumeTiming();
        // What the user is shown after the paste: its last cell current and in view.
        grid.scrollToCell(records, valueColumnCount + 1);
        emit grid.model()->dataChanged(model->index(0, 0), model->index(records - 1, 5));
        repainted &= processEventsRepainting(loaded.counter);
    }
    if (!repainted)
        state.SkipWithError("the update was not repainted");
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
    if (loaded.window.document().text({0, 0}).size() != std::size_t(text.size()))
        state.SkipWithError("the paste did not give the cell the text");
}

void appends(benchmark::State& state)
{
    LoadedBlockWindow loaded;
    std::vector<std::string> texts;
    for (int record = 0; record < records; ++record)
        for (int column = 0; column < valueColumnCount; ++column)
            texts.push_back(loaded.window.document().text({record, column}));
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
    const auto add = [](const char* name, void (*function)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, function)->Repetitions(5)->Unit(benchmark::kMicrosecond);
    };
    add("copy/2048 x 4", copy);
    add("appends/8192 cell texts", appends);
    add("paste/2048 x 4, with its repaint", paste);
    add("repaint/scrolled to the block's end, after an update that changed no text", repaint);
    benchmark::RegisterBenchmark("paste/one cell of 50 MB", pasteLongText)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("utf-8/a 50 MB text", longTextToUtf8)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    return runWindowBenchmarks(
        argc, argv,
        {
            {"(5) copy of 2048 x 4 / as many string appends", atMost(8), "copy/2048 x 4",
             "appends/8192 cell texts"},
            {"(5) first paste of 2048 x 4 with its repaint / the repaint alone", atMost(1.5),
             "paste/2048 x 4, with its repaint",
             "repaint/scrolled to the block's end, after an update that changed no text"},
            {"(15) paste of one 50 MB cell, repaint included / its text to UTF-8 once", atMost(10),
             "paste/one cell of 50 MB", "utf-8/a 50 MB text"},
        },
        {
            {"(15) peak memory of a 50 MB paste / its text's bytes", atMost(4),
             "paste/one cell of 50 MB", "peak memory / text bytes"},
        });
}
