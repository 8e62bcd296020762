// Loading and finding the QV block: the time must not grow with the model data in front of the
// block, the scan of a file without a block must cost little more than reading it, and reading
// the tail in large chunks must beat a seek and a 4-byte read per tested offset.

#include "bench_files.h"
#include "core/file.h"
#include "core/little_endian.h"
#include "core/qv_block.h"
#include "figures.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace tarvel::bench {
namespace {

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t MiB = 1024 * KiB;

void load(benchmark::State& state, std::int64_t modelBytes)
{
    // The file is made before the timed loop, so writing it is not measured. The record count is
    // fixed, which leaves the model data as the only difference between the loads.
    const auto& path = BenchFiles::instance().modelFile(modelBytes, 2048);
    for (auto _ : state) {
        auto block = readQvBlock(path);
        if (!block)
            state.SkipWithError("the block was not found");
        benchmark::DoNotOptimize(block);
    }
}

void scan(benchmark::State& state, std::int64_t modelBytes, int records)
{
    const auto& path = BenchFiles::instance().modelFile(modelBytes, records);
    for (auto _ : state) {
        std::error_code error;
        // Opening is timed here as it is in sequentialRead and referenceScan, so the ratios
        // compare like with like.
        const auto file = File::open(path, File::Access::read, error);
        auto place = locateQvBlock(*file, error);
        // A negative record count means a file without a block, where finding one is the error;
        // from 0 up, not finding one is.
        if (error || bool(place) != (records >= 0))
            state.SkipWithError("the scan went wrong");
        benchmark::DoNotOptimize(place);
    }
}

void sequentialRead(benchmark::State& state, std::int64_t modelBytes)
{
    // The scan without a block asks for the same size and -1, so both sides of figure (2) read the
    // same file.
    const auto& path = BenchFiles::instance().modelFile(modelBytes, -1);
    std::vector<char> chunk(MiB);
    for (auto _ : state) {
        const int descriptor = ::open(path.c_str(), O_RDONLY);
        std::int64_t total = 0;
        for (ssize_t got; (got = ::read(descriptor, chunk.data(), chunk.size())) > 0;)
            total += got;
        ::close(descriptor);
        benchmark::DoNotOptimize(total);
    }
}

std::optional<std::int32_t> valueAt(int descriptor, std::int64_t offset)
{
    std::byte bytes[4];
    // Seeking past the end succeeds, but the read then gets fewer than 4 bytes, so an offset at
    // the end of the file gives no value.
    if (::lseek(descriptor, offset, SEEK_SET) < 0 || ::read(descriptor, bytes, 4) != 4)
        return std::nullopt;
    return readInt32(bytes);
}

// The same rule, as a simple implementation would read it: a seek and a 4-byte read for each
// tested offset, and again for the count after each tag.
void referenceScan(benchmark::State& state, std::int64_t modelBytes, int records)
{
    const auto& path = BenchFiles::instance().modelFile(modelBytes, records);
    for (auto _ : state) {
        const int descriptor = ::open(path.c_str(), O_RDONLY);
        const std::int64_t length = ::lseek(descriptor, 0, SEEK_END);
        std::optional<QvBlockPlace> found;
        // With 64 KiB of model data and 2048 records the file has 98320 bytes, and the loop tests
        // 98316, 98312 and so on down to the tag at 65544, the 8194th offset. Steps of 4 from the
        // end reach it because a block is 8 + 4 x count bytes long.
        for (std::int64_t tag = length - 4; tag >= modelHeaderSize && !found; tag -= 4) {
            if (valueAt(descriptor, tag) != qvBlockTag)
                continue;
            const auto count = valueAt(descriptor, tag + 4);
            // The block must end exactly where the file does: 65544 + 8 + 4 x 8192 = 98320. The
            // product is 64-bit because 4 times a count of 2^29 or more overflows 32 bits. A tag
            // in the last 4 bytes has no count after it, hence the test before the count is used.
            if (count && *count >= 0 && *count % 4 == 0 &&
                tag + 8 + 4 * std::int64_t{*count} == length)
                found = QvBlockPlace{tag, *count};
        }
        ::close(descriptor);
        if (bool(found) != (records >= 0))
            state.SkipWithError("the reference scan went wrong");
        benchmark::DoNotOptimize(found);
    }
}

void registerAll()
{
    // The names built here must match those in main letter for letter. The 16 MiB load enters no
    // figure and shows only in the benchmark listing.
    for (const auto& [name, bytes] :
         {std::pair{"64 KiB", 64 * KiB}, {"16 MiB", 16 * MiB}, {"256 MiB", 256 * MiB}})
        benchmark::RegisterBenchmark((std::string("load/2048 records after ") + name).c_str(), load,
                                     bytes)
            ->UseRealTime()
            ->Repetitions(5)
            ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("scan/256 MiB without a block", scan, 256 * MiB, -1)
        ->UseRealTime()
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("read/256 MiB in 1 MiB chunks", sequentialRead, 256 * MiB)
        ->UseRealTime()
        ->Repetitions(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ours/64 MiB without a block", scan, 64 * MiB, -1)
        ->UseRealTime()
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    // Without a block one pass makes about 16.8 million seeks and as many reads, so the iterations
    // are fixed at one.
    benchmark::RegisterBenchmark("reference/64 MiB without a block", referenceScan, 64 * MiB, -1)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ours/2048 records", scan, 64 * KiB, 2048)
        ->UseRealTime()
        ->Repetitions(5)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("reference/2048 records", referenceScan, 64 * KiB, 2048)
        ->UseRealTime()
        ->Repetitions(5)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using tarvel::bench::atLeast;
    using tarvel::bench::atMost;
    tarvel::bench::registerAll();
    // In both figures (3) the reference is the numerator, so the target asks that it take at least
    // 50 times as long as the scan.
    return tarvel::bench::runWithFigures(
        argc, argv,
        {
            {"(1) load after 256 MiB / after 64 KiB of model data", atMost(1.2),
             "load/2048 records after 256 MiB", "load/2048 records after 64 KiB"},
            {"(2) scan of 256 MiB without a block / reading it", atMost(1.5),
             "scan/256 MiB without a block", "read/256 MiB in 1 MiB chunks"},
            {"(3) seek and read per offset / ours, 64 MiB without a block", atLeast(50),
             "reference/64 MiB without a block", "ours/64 MiB without a block"},
            {"(3) seek and read per offset / ours, 2048-record file", atLeast(50),
             "reference/2048 records", "ours/2048 records"},
        });
}
