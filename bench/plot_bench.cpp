// The plot at scale, each figure against the same work at a small size in the same run:
// (17) a repaint of the whole track costs the same at a million records as at two thousand;
// (20) the envelope summary it draws from takes at most 4 bytes a record.

#include "core/qv_block.h"
#include "window/qv_document_model.h"
#include "window/qv_plot.h"
#include "window_support.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <random>

namespace tarvel::bench {
namespace {

constexpr std::int32_t metre = 19685;

// Values as a track has them: each column wanders up and down by up to a metre a record.
QvBlock wanderingBlock(int records)
{
    std::mt19937 random(records);
    std::uniform_int_distribution<std::int32_t> step(-metre, metre);
    std::vector<std::int32_t> values(static_cast<std::size_t>(records) * 4);
    std::array<std::int32_t, 4> now{10 * metre, 20 * metre, 30 * metre, 40 * metre};
    for (std::size_t k = 0; k < values.size(); ++k) {
        auto& value = now[k % 4];
        value = std::clamp(value + step(random), -500 * metre, 500 * metre);
        values[k] = value;
    }
    return {{8, static_cast<std::int32_t>(values.size())}, std::move(values)};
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
    for (const int records : {2048, 1'000'000})
        benchmark::RegisterBenchmark(("repaint/" + std::to_string(records) + " records").c_str(),
                                     repaintWholeTrack, records)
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
        },
        {
            {"(20) memory of the plot's summary at 1 000 000 records, bytes a record", atMost(4),
             "memory/1000000 records", "summary bytes per record"},
        });
}
