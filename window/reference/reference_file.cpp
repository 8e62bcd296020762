/*
 * Reads a reference's values through the QV block reader and hands on either them or the reader's
 * failure message.
 */
#include "reference_file.h"

#include "core/qv_block.h"

namespace tarvel {

std::variant<QvValues, std::string> readReferenceFile(const std::filesystem::path& path,
                                                      std::span<const std::int32_t>)
{
    auto block = readQvBlock(path);
    if (!block)
        return block.failure().message;
    return std::move(block).value().values;
}

} // namespace tarvel
