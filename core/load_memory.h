#pragma once

// What a loaded QV block holds in memory, to refuse a block too large for the machine before any
// of it is allocated.

#include <cstdint>

namespace tarvel {

// Bytes the programs hold for a block of `records` records while it is loaded and written back.
std::int64_t memoryToLoad(std::int64_t records);
// The most records whose load takes no more than `memory` bytes.
std::int64_t recordsThatFit(std::int64_t memory);

// The machine's physical memory in bytes.
std::int64_t physicalMemory();

} // namespace tarvel
