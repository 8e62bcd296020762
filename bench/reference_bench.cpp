// A reference beside the grid, at scale, each figure including the repaint the user waits for:
// (28) opening a model file of a million records as the reference, to the painted marks, costs
//      little more than reading its QV block and painting the grid;
// (27) the plot with a reference's curves drawn beside a million records' repaints little slower;
// (29) one edit with a reference shown costs the same at a million records as at two thousand;
// and the memory a reference holds, per record.

#include "bench_files.h"
#include "cell/cell_window.h"
#include "core/little_endian.h"
#include "core/qv_block.h"
#include "window/commands/track_file_commands.h"
#include "window/commands/view_commands.h"
#include "window/control_names.h"
#include "window/grid_view/value_grid.h"
#include "window_support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>
#include <fstream>
#include <unistd.h>

namespace tarvel::bench {
namespace {

constexpr int millionRecords = 1'000'000;

// Another track of `records` records: the values of BenchFiles' model files, every 13th a metre
// higher, so that about a third of the records differ from them.
class ReferenceFile
{
public:
    explicit ReferenceFile(int records)
        : m_path(std::filesystem::temp_directory_path() /
                 ("tarvel-reference-" + std::to_string(getpid()) + "-" + std::to_string(records) +
                  ".3do"))
    {
        std::string bytes = "4OD3";
        const auto append = [&bytes](std::int32_t value) {
            std::byte word[4];
            writeInt32(word, value);
            bytes.append(reinterpret_cast<const char*>(word), sizeof word);
        };
        append(1);
        append(16);
        append(records * 4);
        for (int value = 0; value < records * 4; ++value)
            append((value % 97) * 19685 + value % 7 + (value % 13 == 0 ? 19685 : 0));
        std::ofstream(m_path, std::ios::binary) << bytes;
    }
    ~ReferenceFile() { std::filesystem::remove(m_path); }
    ReferenceFile(const ReferenceFile&) = delete;
    ReferenceFile& operator=(const ReferenceFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// A tarvel_cell window on the screen with `records` records loaded.
class LoadedWindow
{
public:
    explicit LoadedWindow(int records) : window(chooser, messages), painted(*grid().viewport())
    {
        window.show();
        QApplication::processEvents();
        open(window, chooser, control::trackLengthButton, BenchFiles::instance().trackHeaderFile());
        open(window, chooser, control::readButton, BenchFiles::instance().modelFile(64, records));
        QApplication::processEvents();
    }

    ValueGrid& grid() const { return *window.findChild<ValueGrid*>(QLatin1String(control::grid)); }
    QAction& action(const char* id) const { return *window.findChild<QAction*>(QLatin1String(id)); }
    QString referenceStatus() const
    {
        return window.findChild<QLabel*>(QLatin1String(control::statusReference))->text();
    }

    NamedFileChooser chooser;
    CountedMessages messages;
    CellWindow window;
    PaintCounter painted;
};

void openReference(LoadedWindow& loaded, const std::filesystem::path& path)
{
    loaded.chooser.choose(path);
    loaded.action(command::openReference).trigger();
}

// File > Open Reference of a million records, up to the grid painted with its marks.
void openMillionReference(benchmark::State& state)
{
    LoadedWindow loaded(millionRecords);
    const ReferenceFile reference(millionRecords);
    bool repainted = true;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.action(command::closeReference).trigger();
        QApplication::processEvents();
        state.ResumeTiming();
        openReference(loaded, reference.path());
        repainted &= processEventsRepainting(loaded.painted);
    }
    if (!repainted)
        state.SkipWithError("the grid was not painted");
    if (loaded.messages.shown > 0 || !loaded.referenceStatus().contains(QStringLiteral("differ")))
        state.SkipWithError("the reference was not opened");
}

// The work an open cannot do without: the reference's QV block read, and the grid painted.
void readAndPaintMillionReference(benchmark::State& state)
{
    LoadedWindow loaded(millionRecords);
    const ReferenceFile reference(millionRecords);
    openReference(loaded, reference.path());
    QApplication::processEvents();
    for (auto _ : state) {
        auto block = readQvBlock(reference.path());
        if (!block)
            state.SkipWithError("the block was not found");
        benchmark::DoNotOptimize(block);
        loaded.grid().viewport()->repaint();
    }
}

// One value typed into the current cell in the middle of the track, with the values as loaded
// as the reference: the marks and the count follow, and the grid is repainted.
void editWithReference(benchmark::State& state, int records)
{
    LoadedWindow loaded(records);
    loaded.action(command::valuesAsLoaded).trigger();
    const int row = records / 2;
    loaded.grid().setCurrentCell(row, 3);
    loaded.grid().scrollToCell(row, 3);
    QApplication::processEvents();
    bool odd = false;
    bool repainted = true;
    for (auto _ : state) {
        odd = !odd;
        loaded.window.editCurrentCell(odd ? QStringLiteral("12.5") : QStringLiteral("-7.25"));
        repainted &= processEventsRepainting(loaded.painted);
    }
    if (!repainted)
        state.SkipWithError("the grid was not painted");
    if (!loaded.referenceStatus().contains(QStringLiteral("1 value in 1 record differs")))
        state.SkipWithError("the reference did not follow the edit");
}

// The docked QV Plot repainted at a million records, with a reference of as many drawn beside
// the values or without one.
void repaintPlot(benchmark::State& state, bool withReference)
{
    LoadedWindow loaded(millionRecords);
    const ReferenceFile reference(millionRecords);
    loaded.action(command::qvPlot).trigger();
    if (withReference)
        openReference(loaded, reference.path());
    QApplication::processEvents();
    auto* plot = loaded.window.findChild<QWidget*>(QLatin1String(control::qvPlot));
    if (!plot || !plot->isVisible()) {
        state.SkipWithError("the plot is not shown");
        return;
    }
    for (auto _ : state)
        plot->repaint();
}

// The heap a reference of a million records holds, per record, with its marks and counts, and
// with the plot shown, its curves' envelope summary too.
void referenceMemory(benchmark::State& state, bool plotShown)
{
    LoadedWindow loaded(millionRecords);
    const ReferenceFile reference(millionRecords);
    if (plotShown)
        loaded.action(command::qvPlot).trigger();
    double perRecord = 0;
    for (auto _ : state) {
        loaded.action(command::closeReference).trigger();
        const auto before = heapBytesInUse();
        openReference(loaded, reference.path());
        perRecord = double(heapBytesInUse() - before) / millionRecords;
    }
    state.counters["bytes per record"] = perRecord;
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    benchmark::RegisterBenchmark("open reference/1000000 records", openMillionReference)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("read and paint/1000000 records", readAndPaintMillionReference)
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    for (const int records : {2048, 1'000'000})
        benchmark::RegisterBenchmark(
            ("edit with reference/" + std::to_string(records) + " records").c_str(),
            [records](benchmark::State& state) { editWithReference(state, records); })
            ->Repetitions(5)
            ->Unit(benchmark::kMicrosecond);
    for (const bool withReference : {false, true})
        benchmark::RegisterBenchmark(
            withReference ? "plot repaint/with a reference" : "plot repaint/without a reference",
            [withReference](benchmark::State& state) { repaintPlot(state, withReference); })
            ->Repetitions(5)
            ->Unit(benchmark::kMillisecond);
    for (const bool plotShown : {false, true})
        benchmark::RegisterBenchmark(
            plotShown ? "memory/reference of 1000000 records, plot shown"
                      : "memory/reference of 1000000 records",
            [plotShown](benchmark::State& state) { referenceMemory(state, plotShown); })
            ->Iterations(1)
            ->Repetitions(3);

    return runWindowBenchmarks(
        argc, argv,
        {
            {"(28) opening a 1 000 000-record reference, to the painted marks / readQvBlock of it "
             "and a paint of the grid",
             atMost(3), "open reference/1000000 records", "read and paint/1000000 records"},
            {"(27) repaint of the plot with a reference at 1 000 000 records / without one",
             atMost(1.5), "plot repaint/with a reference", "plot repaint/without a reference"},
            {"(29) one edit with a reference shown at 1 000 000 records / at 2 048, with its "
             "update and repaint",
             atMost(1.3), "edit with reference/1000000 records",
             "edit with reference/2048 records"},
        },
        {
            {"(31) reference memory at 1 000 000 records, bytes a record", atMost(20),
             "memory/reference of 1000000 records", "bytes per record"},
            {"(31) reference memory at 1 000 000 records with the plot shown, bytes a record",
             atMost(20), "memory/reference of 1000000 records, plot shown", "bytes per record"},
        });
}
