/*
 * Maps a whole file read-only and answers reads from the mapping. The object owns the file and the
 * mapped range together, and an empty range means there is nothing to unmap. Both ways of reading
 * check the range first, then touch the pages only inside readMappedBytes, whose false result
 * becomes an I/O error.
 */
#include "file_mapping.h"

#include "mapped_reads.h"

#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#include <utility>

namespace tarvel {

std::optional<FileMapping> FileMapping::of(File file)
{
    const auto size = static_cast<std::size_t>(file.size());
    // mmap refuses a length of zero.
    if (size == 0)
        return std::nullopt;
    void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.m_descriptor, 0);
    if (bytes == MAP_FAILED)
        return std::nullopt;
    return FileMapping(std::move(file), {static_cast<const std::byte*>(bytes), size});
}

// The source is left with an empty range, so its destructor does not unmap the pages that moved
// here.
FileMapping::FileMapping(FileMapping&& other) noexcept
    : m_file(std::move(other.m_file)), m_bytes(std::exchange(other.m_bytes, {}))
{}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept
{
    // The old mapping passes to `other`, whose destructor unmaps it.
    std::swap(m_file, other.m_file);
    std::swap(m_bytes, other.m_bytes);
    return *this;
}

FileMapping::~FileMapping()
{
    if (!m_bytes.empty())
        ::munmap(const_cast<std::byte*>(m_bytes.data()), m_bytes.size());
}

std::error_code FileMapping::readAt(std::int64_t offset, std::span<std::byte> into) const
{
    // Subtracting from the size cannot overflow, as adding to the offset could.
    if (offset < 0 || static_cast<std::int64_t>(into.size()) > size() - offset)
        return std::make_error_code(std::errc::io_error);
    const auto* from = m_bytes.data() + offset;
    if (!readMappedBytes([&] { std::memcpy(into.data(), from, into.size()); }))
        return std::make_error_code(std::errc::io_error);
    return {};
}

bool FileMapping::lookAt(std::int64_t offset, std::size_t size, const Look& look,
                         std::error_code& error) const
{
    // False means `look` was never called and `error` is untouched.
    if (offset < 0 || static_cast<std::int64_t>(size) > this->size() - offset)
        return false;
    const auto* from = m_bytes.data() + offset;
    if (reinterpret_cast<std::uintptr_t>(from) % alignof(std::uint32_t) != 0)
        return false;
    error.clear();
    if (!readMappedBytes([&] { look({from, size}); }))
        error = std::make_error_code(std::errc::io_error);
    return true;
}

} // namespace tarvel
