#pragma once

// A file opened or created by name, read and written at explicit byte positions. It is closed
// when the object goes, so no file stays open beyond the command that opened it. Only regular
// files are opened: a name that leads to a folder, named pipe, socket or device is refused with
// what it is, before anything could wait on it.

#include "byte_source.h"
#include "file_identity.h"

#include <chrono>
#include <filesystem>
#include <optional>

namespace tarvel {

class File final : public ByteSource
{
public:
    enum class Access { read, readWrite };
    // Readers share the file; a writer has it alone.
    enum class Lock { shared, exclusive };

    // Whether a symbolic link at the name is followed, or the name refused.
    enum class Links { follow, refuse };

    // Opens an existing regular file.
    static std::optional<File> open(const std::filesystem::path& path, Access access,
                                    std::error_code& error, Links links = Links::follow);
    // Creates a new, empty file for reading and writing; an existing one is left alone and
    // reported as such.
    static std::optional<File> createNew(const std::filesystem::path& path, std::error_code& error);
    // Creates a new, empty file without a name in `folder`, which goes with the object unless it
    // is linked in. Fails where the file system cannot make one.
    static std::optional<File> createUnnamedIn(const std::filesystem::path& folder,
                                               std::error_code& error);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() override;

    // The file as it was opened, whatever has since become of the name that led to it.
    const FileIdentity& identity() const { return m_identity; }
    // The user who owned it, and how many names it had, when it was opened.
    unsigned owner() const { return m_owner; }
    std::uint64_t linkCount() const { return m_links; }

    std::int64_t size() const override { return m_size; }
    // A range beyond the end, or a file that shrank under us, reads as an I/O error.
    std::error_code readAt(std::int64_t offset, std::span<std::byte> into) const override;
    std::int64_t dataFrom(std::int64_t offset) const override;

    // `written` counts the bytes that reached the file, all of them or those before a failure.
    std::error_code writeAt(std::int64_t offset, std::span<const std::byte> bytes,
                            std::size_t& written);
    std::error_code writeAt(std::int64_t offset, std::span<const std::byte> bytes);
    // Makes sure the blocks under the range are on disk, so that writing it cannot run out of
    // space. A file system that cannot do so is left to the write.
    std::error_code allocate(std::int64_t offset, std::int64_t length);
    // Waits until what was written has reached the disk.
    std::error_code sync();

    std::error_code setMode(unsigned mode);
    std::error_code setOwner(unsigned user, unsigned group);
    // Gives a file without a name the name `path`, which must not exist yet.
    std::error_code linkAs(const std::filesystem::path& path);

    // Locks the whole file for as long as this object keeps it open, against every other open of
    // it, in this process or another. While a conflicting lock is held it tries again for up to
    // `patience`, then fails with resource_unavailable_try_again. A file system that cannot lock
    // files leaves the file unlocked.
    std::error_code lock(Lock kind, std::chrono::milliseconds patience);
    // Where the file lies now, links resolved, whatever name led to it: `openedAs` resolved when
    // the system cannot tell.
    std::filesystem::path location(const std::filesystem::path& openedAs) const;

private:
    friend class FileMapping;

    File(int descriptor, std::int64_t size, FileIdentity identity, unsigned owner = 0,
         std::uint64_t links = 1)
        : m_descriptor(descriptor), m_size(size), m_identity(identity), m_owner(owner),
          m_links(links)
    {}

    int m_descriptor = -1;
    std::int64_t m_size = 0;
    FileIdentity m_identity;
    unsigned m_owner = 0;
    std::uint64_t m_links = 1;
};

} // namespace tarvel
