/*
 * Builds test files in memory by appending each field to one byte vector. The members return the
 * image itself, so a file reads as a chain of calls in the order of its bytes, and the two file
 * functions are such chains.
 */
#include "byte_image.h"

#include "core/little_endian.h"

namespace tarvel::test {

// Appends the characters alone, with no length and no terminator.
ByteImage& ByteImage::text(std::string_view characters)
{
    for (const char c : characters)
        m_bytes.push_back(static_cast<std::byte>(c));
    return *this;
}

ByteImage& ByteImage::int32(std::int32_t value)
{
    std::byte encoded[4];
    writeInt32(encoded, value);
    m_bytes.insert(m_bytes.end(), encoded, encoded + 4);
    return *this;
}

ByteImage& ByteImage::int32s(std::span<const std::int32_t> values)
{
    for (const auto value : values)
        int32(value);
    return *this;
}

ByteImage& ByteImage::int32s(std::initializer_list<std::int32_t> values)
{
    return int32s(std::span(values.begin(), values.size()));
}

ByteImage& ByteImage::fill(std::size_t count, std::byte value)
{
    m_bytes.insert(m_bytes.end(), count, value);
    return *this;
}

ByteImage& ByteImage::qvBlock(std::span<const std::int32_t> values)
{
    // Three values give 4 + 4 + 3 * 4 = 20 bytes.
    return int32(16).int32(static_cast<std::int32_t>(values.size())).int32s(values);
}

ByteImage& ByteImage::qvBlock(std::initializer_list<std::int32_t> values)
{
    return qvBlock(std::span(values.begin(), values.size()));
}

std::vector<std::byte> trackHeaderFile(std::int32_t rawLength)
{
    // The result is returned by value, so it is copied before the temporary image goes.
    return ByteImage().text("KART").int32(3000).int32(rawLength).bytes();
}

std::vector<std::byte> modelFile(std::span<const std::int32_t> values, std::size_t modelData)
{
    // The block starts at byte 8 + modelData, which is 20 by default.
    return ByteImage().text("4OD3").int32(7).fill(modelData).qvBlock(values).bytes();
}

std::vector<std::byte> modelFile(std::initializer_list<std::int32_t> values, std::size_t modelData)
{
    return modelFile(std::span(values.begin(), values.size()), modelData);
}

} // namespace tarvel::test
