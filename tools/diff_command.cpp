#include "diff_command.h"

#include "core/little_endian.h"
#include "core/mapped_reads.h"
#include "core/qv_record.h"
#include "core/value_differences.h"
#include "diff_side.h"
#include "difference_listing.h"
#include "values_files/imported_record.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace tarvel {
namespace {

enum DiffStatus : int { same = 0, different = 1, trouble = 2 };

// Lists a difference the one comparison found, A's value before B's.
auto listedBy(DifferenceListing& listing)
{
    return [&listing](const ValueDifference& difference) {
        listing.add({difference.cell, difference.ours, difference.theirs});
    };
}

// Two model files: most records are the same, and are passed over a run of records at a time;
// only a run that differs is read out and compared. Nothing when a file was cut short while
// its values were read.
std::optional<Refusal> compareModels(const DiffSide& a, const DiffSide& b,
                                     DifferenceListing& listing, bool& same)
{
    constexpr std::size_t runValues = 64 * valuesPerRecord;
    const auto first = a.model().bytes();
    const auto second = b.model().bytes();
    const auto common =
        std::min(first.size(), second.size()) / 4 / valuesPerRecord * valuesPerRecord;
    const auto cutShort = [&] {
        // The file cut short no longer holds its last value.
        const auto readable = [](std::span<const std::byte> bytes) {
            return bytes.empty() || readMappedBytes([&] {
                       static_cast<void>(*static_cast<const volatile std::byte*>(&bytes.back()));
                   });
        };
        return readable(first) ? b.model().cutShort() : a.model().cutShort();
    };
    std::array<std::int32_t, runValues> runs[2];
    for (std::size_t run = 0; run < common;) {
        // Passes over the runs that are the same, then takes the values of the one that is not.
        std::size_t runEnd = 0;
        if (!readMappedBytes([&] {
                for (; run < common; run += runValues) {
                    runEnd = std::min(run + runValues, common);
                    if (std::memcmp(&first[4 * run], &second[4 * run], 4 * (runEnd - run)) != 0)
                        break;
                }
                for (auto i = run; i < std::min(runEnd, common); ++i) {
                    runs[0][i - run] = readInt32(&first[4 * i]);
                    runs[1][i - run] = readInt32(&second[4 * i]);
                }
            }))
            return cutShort();
        if (run >= common)
            break;
        forEachDifference(std::span(runs[0]).first(runEnd - run),
                          std::span(runs[1]).first(runEnd - run),
                          static_cast<int>(run / valuesPerRecord), listedBy(listing));
        run = runEnd;
    }
    same = listing.finish(static_cast<int>(first.size() / 4 / valuesPerRecord),
                          static_cast<int>(second.size() / 4 / valuesPerRecord));
    return std::nullopt;
}

// The record just taken from `side`, in file order, as it is compared: a model file's values;
// a values file's fields as an import would store them over the other side's values when that
// is a model file, else by the store rule.
std::optional<Refusal> comparedRecord(const DiffSide& side, const DiffSide& other,
                                      std::span<std::int32_t, valuesPerRecord> values)
{
    if (side.isModel()) {
        std::ranges::copy(side.record(), values.begin());
        return std::nullopt;
    }
    const auto standsFor = other.isModel() ? std::span<const std::int32_t>(other.record())
                                           : std::span<const std::int32_t>{};
    if (const auto column = importRecord(side.fields(), standsFor, side.form(), values))
        return side.outOfRange(*column);
    return std::nullopt;
}

CommandResult runDiffLine(const CommandLine& line, std::ostream& out, std::ostream&)
{
    // Standard input can be read once.
    if (line.operands[0] == "-" && line.operands[1] == "-")
        return UsageError{"diff reads standard input once: give '-' as A or as B, not as both"};
    return runDiff({line.operands[0], line.operands[1], line.has("--json")}, out);
}

} // namespace

ToolCommand diffCommand()
{
    return {"diff",
            {{"A", "B"}, {{"--json", ""}}},
            "the values in which A and B differ, each a model file or a values\n"
            "           file, with both in metres and file units, and different record\n"
            "           counts; a values file compares by the import's rule. Exit status\n"
            "           0 the same, 1 different, 2 trouble\n",
            runDiffLine,
            trouble};
}

CommandResult runDiff(const DiffRequest& request, std::ostream& out)
{
    std::optional<DiffSide> sides[2];
    const std::filesystem::path* paths[2] = {&request.first, &request.second};
    for (int i = 0; i < 2; ++i) {
        auto opened = DiffSide::open(*paths[i]);
        if (auto* refusal = std::get_if<Refusal>(&opened))
            return std::move(*refusal);
        sides[i].emplace(std::move(std::get<DiffSide>(opened)));
    }
    auto& a = *sides[0];
    auto& b = *sides[1];

    DifferenceListing listing(request.first, request.second, request.json, out);
    if (a.isModel() && b.isModel()) {
        bool equal = false;
        if (auto refusal = compareModels(a, b, listing, equal))
            return std::move(*refusal);
        return equal ? same : different;
    }
    while (true) {
        // The side that ends first leaves the other's records to be counted.
        if (!a.next()) {
            if (!a.refusal())
                b.countToEnd();
            break;
        }
        if (!b.next()) {
            if (!b.refusal())
                a.countToEnd();
            break;
        }
        std::array<std::int32_t, valuesPerRecord> records[2];
        if (auto refusal = comparedRecord(a, b, records[0]))
            return std::move(*refusal);
        if (auto refusal = comparedRecord(b, a, records[1]))
            return std::move(*refusal);
        // The record just read is the last so far.
        forEachDifference(records[0], records[1], a.records() - 1, listedBy(listing));
    }
    for (const auto* side : {&a, &b})
        if (const auto refusal = side->refusal())
            return *refusal;
    return listing.finish(a.records(), b.records()) ? same : different;
}

} // namespace tarvel
