#pragma once

// Builds the byte image of a track file, field by field, as the tests describe it.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace tarvel::test {

class ByteImage
{
public:
    ByteImage& text(std::string_view characters);
    ByteImage& int32(std::int32_t value);
    ByteImage& int32s(std::span<const std::int32_t> values);
    ByteImage& int32s(std::initializer_list<std::int32_t> values);
    ByteImage& fill(std::size_t count, std::byte value = std::byte{0xAB});

    // A QV block: the tag 16, the count and the values.
    ByteImage& qvBlock(std::span<const std::int32_t> values);
    ByteImage& qvBlock(std::initializer_list<std::int32_t> values);

    const std::vector<std::byte>& bytes() const { return m_bytes; }
    operator const std::vector<std::byte>&() const { return m_bytes; }
    operator std::span<const std::byte>() const { return m_bytes; }

private:
    std::vector<std::byte> m_bytes;
};

// A track header file: "KART", version 3000 and the raw length in file units.
std::vector<std::byte> trackHeaderFile(std::int32_t rawLength);

// A model file: "4OD3", a header value, `modelData` bytes that hold no 16, then the QV block.
std::vector<std::byte> modelFile(std::span<const std::int32_t> values, std::size_t modelData = 12);
std::vector<std::byte> modelFile(std::initializer_list<std::int32_t> values,
                                 std::size_t modelData = 12);

} // namespace tarvel::test
