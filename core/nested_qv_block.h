#pragma once

// A second reading of a loaded QV block's bytes. The load takes the block that ends the file;
// when the bytes after its tag also hold a tag 16 and a count whose values fit inside it, the
// file can be read as that smaller block too (real model data after a block can make a larger
// false one that ends the file). Finding it lets the user be told which reading was taken.

#include "qv_block.h"

#include <optional>

namespace tarvel {

// The block nested in `block` that a scan from the end would meet first: a tag at a tested
// offset after `block`'s own tag (its count's place included), a count n >= 0 that is a
// multiple of 4, and n values that end no later than `block` does. Nothing when there is none.
std::optional<QvBlockPlace> nestedQvBlock(const QvBlock& block);

} // namespace tarvel
