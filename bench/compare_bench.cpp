// The one comparison of two blocks at 1 000 000 records, each against one memcmp of the two
// blocks' 16 MB in the same run: the least any comparison reads.
// - next difference from the first cell, the only differing record the last / memcmp: at most
//   1.5; the previous difference from the first cell, wrapping around over every other record
//   to the first record's third cell / memcmp: at most 1.5. Going through the differences costs no
//   more than reading the values once.
// - the count of differing values and records, 1 000 records apart / memcmp: at most 1.5.

#include "core/value_differences.h"
#include "figures.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace tarvel::bench {
namespace {

constexpr std::size_t records = 1'000'000;

std::vector<std::int32_t> ours()
{
    std::vector<std::int32_t> values(records * valuesPerRecord);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int32_t>(i * 7919 % 4'000'000);
    return values;
}

// Ours with one value changed in each of `changed` records.
std::vector<std::int32_t> theirs(std::initializer_list<std::size_t> changed)
{
    auto values = ours();
    for (const auto record : changed)
        ++values[valuePosition({static_cast<int>(record), 2})];
    return values;
}

const std::vector<std::int32_t>& same()
{
    static const auto values = ours();
    return values;
}

const std::vector<std::int32_t>& lastDiffering()
{
    static const auto values = theirs({records - 1});
    return values;
}

const std::vector<std::int32_t>& firstDiffering()
{
    static const auto values = theirs({0});
    return values;
}

// One record in each thousand differs, the last of each.
const std::vector<std::int32_t>& thousandApart()
{
    static const auto values = [] {
        auto values = ours();
        for (std::size_t record = 999; record < records; record += 1'000)
            ++values[valuePosition({static_cast<int>(record), 2})];
        return values;
    }();
    return values;
}

void nextFromTheFirstCell(benchmark::State& state)
{
    for (auto _ : state) {
        const auto found = nextDifference(same(), lastDiffering(), {0, 0});
        if (!found || found->cell.record != static_cast<int>(records - 1))
            state.SkipWithError("the next difference was not the last record's");
        benchmark::DoNotOptimize(found);
    }
}

void previousFromTheFirstCell(benchmark::State& state)
{
    for (auto _ : state) {
        // Back from the first record's first cell to its third, over every record after it.
        const auto found = previousDifference(same(), firstDiffering(), {0, 0});
        if (!found || !found->wrapped || found->cell.record != 0)
            state.SkipWithError("the previous difference did not wrap around");
        benchmark::DoNotOptimize(found);
    }
}

void countOverAllRecords(benchmark::State& state)
{
    for (auto _ : state) {
        const auto count = countDifferences(same(), thousandApart(), 0, records);
        if (count.records != records / 1'000)
            state.SkipWithError("the count missed a differing record");
        benchmark::DoNotOptimize(count);
    }
}

void memcmpOfBothBlocks(benchmark::State& state)
{
    for (auto _ : state) {
        const auto differs = std::memcmp(same().data(), lastDiffering().data(),
                                         same().size() * sizeof(std::int32_t));
        if (differs == 0)
            state.SkipWithError("memcmp found no difference");
        benchmark::DoNotOptimize(differs);
    }
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    const auto add = [](const char* name, auto function) {
        addTimed(name, function, benchmark::kMicrosecond);
    };
    add("next difference/1000000 records, the last differing", nextFromTheFirstCell);
    add("previous difference/1000000 records, wrapping around", previousFromTheFirstCell);
    add("count differences/1000000 records, 1000 apart", countOverAllRecords);
    add("memcmp of two 1000000-record blocks", memcmpOfBothBlocks);
    return runWithFigures(
        argc, argv,
        {
            {"(32) next difference over 1 000 000 records / memcmp of both blocks", atMost(1.5),
             "next difference/1000000 records, the last differing",
             "memcmp of two 1000000-record blocks"},
            {"(32) previous difference, wrapping around 1 000 000 records / memcmp of both blocks",
             atMost(1.5), "previous difference/1000000 records, wrapping around",
             "memcmp of two 1000000-record blocks"},
            {"(32) count of differences over 1 000 000 records, 1 000 apart / memcmp of both "
             "blocks",
             atMost(1.5), "count differences/1000000 records, 1000 apart",
             "memcmp of two 1000000-record blocks"},
        });
}
