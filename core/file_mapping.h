#pragma once

// A read-only view of an open file's bytes, mapped as they were when it was made: the file's
// pages are read where they lie in the system's cache, with no copy into memory of one's own.
// Every read of them is guarded: a file cut short under the mapping reads as an I/O error.

#include "byte_source.h"
#include "file.h"

#include <optional>

namespace tarvel {

class FileMapping final : public ByteSource
{
public:
    // The whole of `file` as it is now, kept open (and locked, if it is) with the mapping;
    // nothing when it is empty or the system maps no such file.
    static std::optional<FileMapping> of(File file);

    FileMapping(FileMapping&& other) noexcept;
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    ~FileMapping() override;

    std::int64_t size() const override { return static_cast<std::int64_t>(m_bytes.size()); }
    std::error_code readAt(std::int64_t offset, std::span<std::byte> into) const override;
    std::int64_t dataFrom(std::int64_t offset) const override { return m_file.dataFrom(offset); }
    bool lookAt(std::int64_t offset, std::size_t size, const Look& look,
                std::error_code& error) const override;

    // The mapped bytes; read them only through readMappedBytes.
    std::span<const std::byte> bytes() const { return m_bytes; }

private:
    FileMapping(File file, std::span<const std::byte> bytes)
        : m_file(std::move(file)), m_bytes(bytes)
    {}

    File m_file;
    std::span<const std::byte> m_bytes;
};

} // namespace tarvel
