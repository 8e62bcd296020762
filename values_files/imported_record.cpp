#include "imported_record.h"

namespace tarvel {

std::optional<std::size_t> importRecord(const RecordFields& fields,
                                        std::span<const std::int32_t> ours, ValuesForm form,
                                        std::span<std::int32_t, valuesPerRecord> values)
{
    for (std::size_t column = 0; column < valuesPerRecord; ++column) {
        const auto place = static_cast<std::size_t>(placeOfValueColumn(static_cast<int>(column)));
        const auto& field = fields[column];
        // Most fields of a values file made from the same track keep their value.
        if (!ours.empty() && keepsValue(field, ours[place], form)) {
            values[place] = ours[place];
            continue;
        }
        const auto stored = storedValue(field);
        if (!stored)
            return column;
        values[place] = *stored;
    }
    return std::nullopt;
}

} // namespace tarvel
