#pragma once

// The value in file units a value cell is drawn at and compared by: its edit by the store rule,
// and where its edit gives no 32-bit value, the value behind it.

#include "core/qv_document.h"

#include <cstdint>

namespace tarvel {

inline std::int32_t valueStoodForOrBehind(const QvDocument& document, ValueCell cell)
{
    return document.valueStoodFor(cell).value_or(document.value(cell));
}

} // namespace tarvel
