#include "diff_command.h"

#include "core/qv_record.h"
#include "diff_side.h"
#include "difference_listing.h"

#include <cstring>
#include <optional>

namespace tarvel {
namespace {

enum DiffStatus : int { same = 0, different = 1, trouble = 2 };

// Two model files: most records are the same, and are passed over a run of records at a time;
// only a run that differs is compared record by record.
bool compareModels(const DiffSide& a, const DiffSide& b, DifferenceListing& listing)
{
    constexpr std::size_t runValues = 64 * valuesPerRecord;
    const auto first = a.values();
    const auto second = b.values();
    const auto common = std::min(first.size(), second.size()) / valuesPerRecord * valuesPerRecord;
    for (std::size_t run = 0; run < common; run += runValues) {
        const auto runEnd = std::min(run + runValues, common);
        if (std::memcmp(&first[run], &second[run], (runEnd - run) * sizeof first[0]) == 0)
            continue;
        for (auto start = run; start < runEnd; start += valuesPerRecord) {
            for (int column = 0; column < valueColumnCount; ++column) {
                const auto i = start + static_cast<std::size_t>(placeOfValueColumn(column));
                if (first[i] != second[i])
                    listing.add({valueCellAt(i), first[i], second[i]});
            }
        }
    }
    return listing.finish(static_cast<int>(first.size() / valuesPerRecord),
                          static_cast<int>(second.size() / valuesPerRecord));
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
    if (a.isModel() && b.isModel())
        return compareModels(a, b, listing) ? same : different;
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
