#pragma once

// What an import stores for one record of a values file: each field by the keep rule against
// the value it stands in place of, or by the store rule alone for a record beyond the block.

#include "core/qv_record.h"
#include "values_file.h"

#include <cstdint>
#include <optional>
#include <span>

namespace tarvel {

// Writes the record's values, in file order, into `values`; `ours` holds the values they stand
// in place of (the same four, in file order, and it may be `values` itself), or is empty for a
// record beyond the block. The value column of the first field outside the 32-bit range, if one
// is.
std::optional<std::size_t> importRecord(const RecordFields& fields,
                                        std::span<const std::int32_t> ours, ValuesForm form,
                                        std::span<std::int32_t, valuesPerRecord> values);

} // namespace tarvel
