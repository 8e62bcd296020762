#pragma once

// A record's four values side by side in the four 32-bit lanes of one vector register, in the
// file's order, so that a loop over a million records takes a step of all four at once.

#include <cstdint>
#include <cstring>

namespace tarvel {

typedef std::int32_t FourLanes __attribute__((vector_size(16)));
typedef std::uint32_t FourUnsignedLanes __attribute__((vector_size(16)));

// The four values at `values`, which need no alignment.
inline FourLanes fourLanesAt(const std::int32_t* values)
{
    FourLanes lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

inline void storeFourLanes(std::int32_t* values, FourLanes lanes)
{
    std::memcpy(values, &lanes, sizeof lanes);
}

// Lane by lane, wrapping past the 32-bit ends as unsigned numbers do.
inline FourLanes wrappingSum(FourLanes a, FourLanes b)
{
    return FourLanes(FourUnsignedLanes(a) + FourUnsignedLanes(b));
}

// Lane by lane, the lesser and the greater; a comparison gives -1 where it holds and 0 elsewhere.
inline FourLanes lesser(FourLanes a, FourLanes b)
{
    const FourLanes aIsLess = a < b;
    return (a & aIsLess) | (b & ~aIsLess);
}

inline FourLanes greater(FourLanes a, FourLanes b)
{
    const FourLanes aIsGreater = a > b;
    return (a & aIsGreater) | (b & ~aIsGreater);
}

} // namespace tarvel
