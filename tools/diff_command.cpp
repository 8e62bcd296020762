#include "diff_command.h"

#include "core/little_endian.h"
#include "core/mapped_reads.h"
#include "core/qv_record.h"
#include "diff_side.h"
#include "difference_listing.h"

#include <array>
#include <cstring>
#include <optional>

namespace tarvel {
namespace {

enum DiffStatus : int { same = 0, different = 1, trouble = 2 };

// Two model files: most records are the same, and are passed over a run of records at a time;
// only a run that differs is compared record by record. Nothing when a file was cut short while
// its values were read.
std::optional<Refusal> compareModels(const DiffSide& a, const DiffSide& b,
                                     DifferenceListing& listing, bool& same)
{
    constexpr std::size_t runValues = 64 * valuesPerRecord;
    const auto first = a.values().bytes();
    const auto second = b.values().bytes();
    const auto common =
        std::min(first.size(), second.size()) / 4 / valuesPerRecord * valuesPerRecord;
    const auto cutShort = [&] {
        // The file cut short no longer holds its last value.
        const auto readable = [](std::span<const std::byte> bytes) {
            return bytes.empty() || readMappedBytes([&] {
                       static_cast<void>(*static_cast<const volatile std::byte*>(&bytes.back()));
                   });
        };
        return readable(first) ? b.values().cutShort() : a.values().cutShort();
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
        for (auto start = run; start < runEnd; start += valuesPerRecord) {
            for (int column = 0; column < valueColumnCount; ++column) {
                const auto place = static_cast<std::size_t>(placeOfValueColumn(column));
                const auto i = start - run + place;
                if (runs[0][i] != runs[1][i])
                    listing.add({valueCellAt(start + place), runs[0][i], runs[1][i]});
            }
        }
        run = runEnd;
    }
    same = listing.finish(static_cast<int>(first.size() / 4 / valuesPerRecord),
                          static_cast<int>(second.size() / 4 / valuesPerRecord));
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
        for (std::size_t field = 0; field < valuesPerRecord; ++field) {
            if (a.isModel() && keepsValue(b.field(field), a.value(field), b.form()))
                continue;
            if (b.isModel() && keepsValue(a.field(field), b.value(field), a.form()))
                continue;
            auto first = a.units(field);
            auto second = b.units(field);
            for (auto* units : {&first, &second})
                if (auto* refusal = std::get_if<Refusal>(units))
                    return std::move(*refusal);
            if (std::get<std::int32_t>(first) != std::get<std::int32_t>(second))
                // The record just read is the last so far.
                listing.add({{a.records() - 1, static_cast<int>(field)},
                             std::get<std::int32_t>(first),
                             std::get<std::int32_t>(second)});
        }
    }
    for (const auto* side : {&a, &b})
        if (const auto refusal = side->refusal())
            return *refusal;
    return listing.finish(a.records(), b.records()) ? same : different;
}

} // namespace tarvel
