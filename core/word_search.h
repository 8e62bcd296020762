#pragma once

// The search for the QV block's tag among 32-bit words, from the end: in a file's tail as it was
// read, and among the values of a block.

#include <cstddef>
#include <cstdint>

namespace tarvel {

inline constexpr std::size_t noWord = static_cast<std::size_t>(-1);

// The highest index below `before` that holds `wanted`; noWord when none does. Runs of 32 words
// without it, the common case, are passed with eight vector compares and a single test.
std::size_t lastIndexOf(const std::uint32_t* words, std::size_t before, std::uint32_t wanted);

} // namespace tarvel
