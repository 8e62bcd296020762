// Writing back and exporting 8192 values, 2048 records: each against one plain write and sync
// of the same bytes, the floor of the work, since both end by syncing to disk.

#include "bench_files.h"
#include "core/file.h"
#include "core/qv_block.h"
#include "core/qv_export.h"
#include "core/qv_write_back.h"
#include "figures.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarvel::bench {
namespace {

constexpr int records = 2048;

// The grid's texts as a load leaves them: the record number, its start, four whole metres.
class GridTexts
{
public:
    GridTexts() : m_texts(static_cast<std::size_t>(records + 1) * 6)
    {
        for (int row = 1; row <= records; ++row)
            for (int column = 2; column < 6; ++column)
                m_texts[index(row, column)] = std::to_string((row * 7 + column) % 200 - 100);
    }

    GridCellText cellText() const
    {
        return
            [this](int row, int column) -> std::string_view { return m_texts[index(row, column)]; };
    }

private:
    static std::size_t index(int row, int column)
    {
        return static_cast<std::size_t>(row) * 6 + column;
    }
    std::vector<std::string> m_texts;
};

void plainWrite(const std::filesystem::path& path, std::string_view bytes, int flags)
{
    const int descriptor = ::open(path.c_str(), flags, 0644);
    if (::pwrite(descriptor, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()))
        std::abort();
    ::fsync(descriptor);
    ::close(descriptor);
}

void writeBack(benchmark::State& state)
{
    const auto& path = BenchFiles::instance().modelFile(64 * 1024, records);
    const GridTexts texts;
    std::error_code error;
    const auto place = locateQvBlock(*File::open(path, File::Access::read, error), error);
    const LoadedQvBlock loaded{path, *place};
    for (auto _ : state)
        if (!writeBackQvValues(path, loaded, texts.cellText()))
            state.SkipWithError("the write-back was refused");
}

void plainValueWrite(benchmark::State& state)
{
    const auto path = BenchFiles::instance().modelFile(64 * 1024, records).string() + ".plain";
    const std::string bytes(records * 16, '\x01');
    for (auto _ : state)
        plainWrite(path, bytes, O_WRONLY | O_CREAT);
}

void exportFile(benchmark::State& state)
{
    const auto target = BenchFiles::instance().trackHeaderFile().parent_path() / "oval.qv";
    const GridTexts texts;
    for (auto _ : state) {
        const auto text = qvExportText(records, texts.cellText());
        if (!text || !writeQvExport(target, text.value()))
            state.SkipWithError("the export was refused");
    }
}

void plainExportWrite(benchmark::State& state)
{
    const auto target = BenchFiles::instance().trackHeaderFile().parent_path() / "plain.qv";
    const GridTexts texts;
    const std::string text = qvExportText(records, texts.cellText()).value();
    for (auto _ : state)
        plainWrite(target, text, O_WRONLY | O_CREAT | O_TRUNC);
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    using Benchmark = void (*)(benchmark::State&);
    const std::pair<const char*, Benchmark> benchmarks[] = {
        {"write-back/8192 values", writeBack},
        {"write/32 KiB and sync", plainValueWrite},
        {"export/8192 values", exportFile},
        {"write/the export text and sync", plainExportWrite},
    };
    for (const auto& [name, function] : benchmarks)
        benchmark::RegisterBenchmark(name, function)
            ->UseRealTime()
            ->Repetitions(5)
            ->Unit(benchmark::kMicrosecond);
    return runWithFigures(argc, argv,
                          {
                              {"(6) write-back of 8192 values / one write and sync of 32 KiB",
                               "write-back/8192 values", "write/32 KiB and sync"},
                              {"(6) export of 8192 values / one write and sync of its text",
                               "export/8192 values", "write/the export text and sync"},
                          });
}
