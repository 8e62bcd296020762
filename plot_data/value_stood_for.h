#pragma once

// The value in file units a value cell is drawn at and compared by: its edit by the store rule,
// and where its edit gives no 32-bit value, the value behind it.

#include "core/qv_document.h"

#include <cstdint>
#include <vector>

namespace tarvel {

inline std::int32_t valueStoodForOrBehind(const QvDocument& document, ValueCell cell)
{
    return document.valueStoodFor(cell).value_or(document.value(cell));
}

// Of every value cell, in file order: the values behind the cells, with those the edits stand for
// put over them.
inline std::vector<std::int32_t> valuesOverEdits(const QvDocument& document)
{
    const auto values = document.values();
    std::vector<std::int32_t> over(values.begin(), values.end());
    document.forEachEdit([&](ValueCell cell, const EditText&) {
        over[valuePosition(cell)] = valueStoodForOrBehind(document, cell);
    });
    return over;
}

} // namespace tarvel
