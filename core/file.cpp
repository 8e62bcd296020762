#include "file.h"

#include "not_a_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace tarvel {
namespace {

std::error_code lastError()
{
    return {errno, std::system_category()};
}

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int descriptor;
    do
        descriptor = ::open(path, flags, mode);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// Some things that are not files cannot be opened at all (a socket, a device without its
// driver); the user is told what the name leads to rather than the system's reason.
std::error_code openFailure(const std::filesystem::path& path)
{
    const auto reason = lastError();
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) == 0)
        if (const auto notAFile = notAFileError(status.st_mode))
            return notAFile;
    return reason;
}

} // namespace

std::optional<File> File::open(const std::filesystem::path& path, Access access,
                               std::error_code& error, Links links)
{
    // Without O_NONBLOCK, opening a named pipe waits for the other end, for good.
    const int flags = (access == Access::read ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_CLOEXEC |
                      (links == Links::refuse ? O_NOFOLLOW : 0);
    const int descriptor = openRetrying(path.c_str(), flags);
    if (descriptor < 0) {
        error = openFailure(path);
        return std::nullopt;
    }
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0)
        error = lastError();
    else
        error = notAFileError(status.st_mode);
    if (error) {
        ::close(descriptor);
        return std::nullopt;
    }
    return File(
        descriptor, static_cast<std::int64_t>(status.st_size),
        {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
        static_cast<unsigned>(status.st_uid), static_cast<std::uint64_t>(status.st_nlink));
}

std::optional<File> File::createNew(const std::filesystem::path& path, std::error_code& error)
{
    const int descriptor = openRetrying(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = lastError();
        return std::nullopt;
    }
    error.clear();
    return File(descriptor, 0, {});
}

std::optional<File> File::createUnnamedIn(const std::filesystem::path& folder,
                                          std::error_code& error)
{
    const int descriptor = openRetrying(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        error = lastError();
        return std::nullopt;
    }
    error.clear();
    return File(descriptor, 0, {});
}

File::File(File&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_size(other.m_size),
      m_identity(other.m_identity), m_owner(other.m_owner), m_links(other.m_links)
{}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_size = other.m_size;
        m_identity = other.m_identity;
        m_owner = other.m_owner;
        m_links = other.m_links;
    }
    return *this;
}

File::~File()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::error_code File::readAt(std::int64_t offset, std::span<std::byte> into) const
{
    if (offset < 0 || static_cast<std::int64_t>(into.size()) > m_size - offset)
        return std::make_error_code(std::errc::io_error);
    auto* next = into.data();
    auto left = into.size();
    while (left > 0) {
        const auto got = ::pread(m_descriptor, next, left, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return lastError();
        if (got == 0)
            return std::make_error_code(std::errc::io_error);
        next += got;
        left -= static_cast<std::size_t>(got);
        offset += got;
    }
    return {};
}

std::int64_t File::dataFrom(std::int64_t offset) const
{
    const auto data = ::lseek(m_descriptor, static_cast<off_t>(offset), SEEK_DATA);
    if (data >= 0)
        return std::min<std::int64_t>(data, m_size);
    // Nothing but a hole up to the end; any other failure claims no hole.
    return errno == ENXIO ? m_size : offset;
}

std::error_code File::writeAt(std::int64_t offset, std::span<const std::byte> bytes,
                              std::size_t& written)
{
    written = 0;
    while (written < bytes.size()) {
        const auto put = ::pwrite(m_descriptor, bytes.data() + written, bytes.size() - written,
                                  static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return lastError();
        if (put == 0)
            return std::make_error_code(std::errc::io_error);
        written += static_cast<std::size_t>(put);
        offset += put;
        m_size = std::max(m_size, offset);
    }
    return {};
}

std::error_code File::writeAt(std::int64_t offset, std::span<const std::byte> bytes)
{
    std::size_t written = 0;
    return writeAt(offset, bytes, written);
}

std::error_code File::allocate(std::int64_t offset, std::int64_t length)
{
    int result;
    do
        result =
            ::fallocate(m_descriptor, 0, static_cast<off_t>(offset), static_cast<off_t>(length));
    while (result != 0 && errno == EINTR);
    if (result == 0 || errno == EOPNOTSUPP)
        return {};
    return lastError();
}

std::error_code File::sync()
{
    return ::fsync(m_descriptor) == 0 ? std::error_code{} : lastError();
}

std::error_code File::setMode(unsigned mode)
{
    return ::fchmod(m_descriptor, static_cast<mode_t>(mode)) == 0 ? std::error_code{} : lastError();
}

std::error_code File::setOwner(unsigned user, unsigned group)
{
    return ::fchown(m_descriptor, static_cast<uid_t>(user), static_cast<gid_t>(group)) == 0
               ? std::error_code{}
               : lastError();
}

std::error_code File::linkAs(const std::filesystem::path& path)
{
    const auto self = "/proc/self/fd/" + std::to_string(m_descriptor);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return {};
    // Without /proc, the descriptor itself can be linked where the process may.
    if (errno == ENOENT && ::linkat(m_descriptor, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
        return {};
    return lastError();
}

std::error_code File::lock(Lock kind, std::chrono::milliseconds patience)
{
    // A lock of the open file description, not of the process: it goes only when this object
    // closes the file, never because another descriptor of the same file was closed. Unlike
    // flock, it is the lock other programs' record locks (fcntl, lockf) meet, and it holds
    // across NFS.
    struct flock whole
    {
    };
    whole.l_type = kind == Lock::shared ? F_RDLCK : F_WRLCK;
    whole.l_whence = SEEK_SET;
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    constexpr auto retryAfter = std::chrono::milliseconds(10);
    while (::fcntl(m_descriptor, F_OFD_SETLK, &whole) != 0) {
        if (errno == EINTR)
            continue;
        // A file system that cannot lock files at all is used as before locks came.
        if (errno == EINVAL || errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS)
            return {};
        if (errno != EAGAIN && errno != EACCES)
            return lastError();
        if (std::chrono::steady_clock::now() >= giveUp)
            return std::make_error_code(std::errc::resource_unavailable_try_again);
        std::this_thread::sleep_for(retryAfter);
    }
    return {};
}

std::filesystem::path File::location(const std::filesystem::path& openedAs) const
{
    std::error_code error;
    auto path =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(m_descriptor), error);
    // A file whose name was removed since it was opened has none to show.
    if (!error && path.is_absolute() && !path.native().ends_with(" (deleted)"))
        return path;
    auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(openedAs), error);
    return error ? openedAs : resolved;
}

} // namespace tarvel
