#pragma once

// A file opened or created by name, read and written at explicit byte positions. It is closed
// when the object goes, so no file stays open beyond the command that opened it.

#include "byte_source.h"

#include <filesystem>
#include <optional>

namespace tarvel {

class File final : public ByteSource
{
public:
    enum class Access { read, readWrite };

    // Opens an existing regular file; a folder is refused as such.
    static std::optional<File> open(const std::filesystem::path& path, Access access,
                                    std::error_code& error);
    // Creates a new, empty file for reading and writing; an existing one is left alone and
    // reported as such.
    static std::optional<File> createNew(const std::filesystem::path& path, std::error_code& error);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() override;

    std::int64_t size() const override { return m_size; }
    // A range beyond the end, or a file that shrank under us, reads as an I/O error.
    std::error_code readAt(std::int64_t offset, std::span<std::byte> into) const override;
    std::error_code writeAt(std::int64_t offset, std::span<const std::byte> bytes);
    // Waits until what was written has reached the disk.
    std::error_code sync();

private:
    File(int descriptor, std::int64_t size) : m_descriptor(descriptor), m_size(size) {}

    int m_descriptor = -1;
    std::int64_t m_size = 0;
};

} // namespace tarvel
