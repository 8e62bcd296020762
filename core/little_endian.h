#pragma once

// The 32-bit values of the track files: little-endian two's complement, whatever the host.

#include <cstddef>
#include <cstdint>

namespace tarvel {

inline std::int32_t readInt32(const std::byte* bytes)
{
    const auto value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                       std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

inline void writeInt32(std::byte* bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::byte>(bits >> (8 * i));
}

} // namespace tarvel
