/*
 * Gives a model file's values as one span of bytes, mapped or read. A mapping that fails is
 * refused at once; one that succeeds but holds nothing leads to a plain read.
 */
#include "model_values.h"

#include "core/failures.h"
#include "core/little_endian.h"
#include "track_files.h"

#include <bit>

namespace tarvel {

std::variant<ModelValues, Refusal> ModelValues::read(const std::filesystem::path& path)
{
    ModelValues values(path);
    auto mapped = mapQvBlock(path);
    if (!mapped)
        return modelFileRefused(path, mapped.failure());
    values.m_mapped = std::move(mapped).value();
    if (values.m_mapped)
        return values;
    auto read = readModelFile(path);
    if (auto* refusal = std::get_if<Refusal>(&read))
        return std::move(*refusal);
    // On a big-endian machine a value 1 lies in memory as 00 00 00 01; reading those bytes as
    // little-endian and storing the result gives 01 00 00 00, as in the file.
    values.m_read = std::move(std::get<QvBlock>(read).values);
    // Back to file order, as a mapping holds them.
    if constexpr (std::endian::native != std::endian::little)
        for (auto& value : values.m_read)
            value = readInt32(reinterpret_cast<const std::byte*>(&value));
    return values;
}

std::span<const std::byte> ModelValues::bytes() const
{
    return m_mapped ? m_mapped->valueBytes() : std::as_bytes(m_read.span());
}

Refusal ModelValues::cutShort() const
{
    return refusalOf(m_path, cannotRead(m_path, std::make_error_code(std::errc::io_error)));
}

} // namespace tarvel
