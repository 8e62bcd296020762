// Any bytes as a values file, named .qv or .csv by the first byte: the streamed reader gives
// the records and fields that a plain reading of the whole text gives, and refuses exactly the
// line the plain reading refuses. Each field keeps the value it is held against exactly when the
// import's rule, reckoned on digit strings from the export's text, says it does; the values lie
// near the field's own number, where the rule decides.

#include "core/store_rule.h"
#include "fuzz_check.h"
#include "tools/csv_export.h"
#include "values_file_reference.h"
#include "values_files/values_file.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// A value near what the field stores, moved by a few units that the field's bytes choose.
std::int32_t valueNear(std::string_view field)
{
    std::string pointed(field);
    for (auto& c : pointed)
        if (c == ',')
            c = '.';
    const auto stored = tarvel::storedFileUnits(pointed);
    std::uint32_t hash = 2166136261u;
    for (const char c : field)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    if (!stored)
        return static_cast<std::int32_t>(hash);
    const auto moved = std::int64_t{*stored} + static_cast<std::int64_t>(hash % 7) - 3;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(moved, INT32_MIN, INT32_MAX));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool csvName = data[0] & 1;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto expected = tarvel::reference::readValues(text, csvName);

    auto opened = tarvel::ValuesFile::ofBytes(std::as_bytes(std::span(text)),
                                              csvName ? "values.csv" : "values.qv");
    if (std::holds_alternative<tarvel::Refusal>(opened)) {
        FUZZ_CHECK(expected.refused && expected.refusedLine == 0);
        return 0;
    }
    auto& file = std::get<tarvel::ValuesFile>(opened);
    tarvel::RecordFields fields;
    std::size_t records = 0;
    tarvel::ValuesFile::Step step;
    while ((step = file.next(fields)) == tarvel::ValuesFile::Step::record) {
        FUZZ_CHECK(records < expected.records.size());
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const auto& field = expected.records[records][k];
            FUZZ_CHECK(fields[k].text == field);
            const auto value = valueNear(field);
            char exported[tarvel::longestMetresText];
            const std::string_view shortest(
                exported,
                static_cast<std::size_t>(tarvel::shortestMetres(exported, value) - exported));
            FUZZ_CHECK(tarvel::keepsValue(fields[k], value, file.form()) ==
                       tarvel::reference::keeps(field, value, file.isCsv(), shortest));
        }
        ++records;
    }
    FUZZ_CHECK(records == expected.records.size());
    if (step == tarvel::ValuesFile::Step::end) {
        FUZZ_CHECK(!expected.refused);
    } else {
        FUZZ_CHECK(step == tarvel::ValuesFile::Step::refused && expected.refused);
        const auto& reason = file.refusal().reason;
        if (expected.crOnly) {
            FUZZ_CHECK(reason.starts_with("its lines end with CR alone"));
            return 0;
        }
        const auto named = "line " + std::to_string(expected.refusedLine);
        FUZZ_CHECK(expected.refusedLine > 0 && reason.starts_with(named) &&
                   (reason[named.size()] == ' ' || reason[named.size()] == ','));
    }
    return 0;
}
