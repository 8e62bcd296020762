/*
 * Copies a requested range out of a file image in memory, refusing ranges outside it.
 */
#include "byte_source.h"

#include <algorithm>

namespace tarvel {

std::error_code MemoryBytes::readAt(std::int64_t offset, std::span<std::byte> into) const
{
    // The length is compared with what is left after the offset, so no sum can overflow.
    if (offset < 0 || offset > size() || static_cast<std::int64_t>(into.size()) > size() - offset)
        return std::make_error_code(std::errc::invalid_argument);
    std::copy_n(m_bytes.begin() + offset, into.size(), into.begin());
    return {};
}

} // namespace tarvel
