#pragma once

// A second reading of a loaded QV block's bytes. The load takes the block that ends the file;
// real model data after a block can make such a larger, false block around the real one. The
// bytes after the loaded block's tag then hold the real block's tag 16 and count, and its values
// end before the file does. Finding it lets the user be told which reading was taken.
//
// A block often holds such a nested reading by chance, and it is no rival: its tag and count are
// values of the block, a zero or a few file units, and its values a stretch of the block's. It
// rivals the loaded block only when it takes most of the loaded block's values, and its tag is
// one of them:
// - A block of four records has the count 16, which reads as a tag whose count is the first
//   value: any first value of 0 to 12 file units makes a block nested at the count. As a real
//   block it would need model data that ends in a 16 of its own right before its tag, and would
//   hold at most three records: the four records are by far the likelier reading.
// - A value of 16 followed by a zero or a few file units, among the values (zeros are common),
//   makes a block of a few records amid many, or none. The real block of a file with model data
//   after it holds most of the bytes the false block takes as values: only the model data after
//   it, and what lies between the false block's count and its tag, are not its values.

#include "qv_block.h"

#include <optional>

namespace tarvel {

// The rival reading nested in `block` that a scan from the end would meet first: a tag among
// `block`'s values, a count n that is a multiple of 4 and more than half of `block`'s own, and
// n values that end no later than `block` does. Nothing when there is none.
std::optional<QvBlockPlace> nestedQvBlock(const QvBlock& block);

} // namespace tarvel
