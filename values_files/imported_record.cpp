/*
 * Takes the fields in value-column order and puts each result at its place in file order. Our
 * value at a place is read before that place is written, so `ours` may be `values` itself.
 */
#include "imported_record.h"

namespace tarvel {

std::optional<std::size_t> importRecord(const RecordFields& fields,
                                        std::span<const std::int32_t> ours, ValuesForm form,
                                        std::span<std::int32_t, valuesPerRecord> values)
{
    for (std::size_t column = 0; column < valuesPerRecord; ++column) {
        const auto place = static_cast<std::size_t>(placeOfValueColumn(static_cast<int>(column)));
        const auto imported = ours.empty() ? storedValue(fields[column])
                                           : importedValue(fields[column], ours[place], form);
        // Columns already written stay changed when a later one fails.
        if (!imported)
            return column;
        values[place] = *imported;
    }
    return std::nullopt;
}

} // namespace tarvel
