#pragma once

// How many value cells a write-back would change in the file: those whose stored value (their
// value, or their edit by the store rule) differs from what the file holds, and those whose edit
// gives no 32-bit value at all.

#include <cstddef>

namespace tarvel {

class QvDocument;

std::size_t unwrittenCellCount(const QvDocument& document);

} // namespace tarvel
