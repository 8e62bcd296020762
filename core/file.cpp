#include "file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tarvel {
namespace {

std::error_code lastError()
{
    return {errno, std::system_category()};
}

} // namespace

std::optional<File> File::open(const std::filesystem::path& path, Access access,
                               std::error_code& error)
{
    const int flags = (access == Access::read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    int descriptor;
    do
        descriptor = ::open(path.c_str(), flags);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        error = lastError();
        return std::nullopt;
    }
    struct stat status
    {
    };
    if (::fstat(descriptor, &status) != 0) {
        error = lastError();
        ::close(descriptor);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        error = std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory
                                                             : std::errc::invalid_argument);
        ::close(descriptor);
        return std::nullopt;
    }
    error.clear();
    return File(descriptor, static_cast<std::int64_t>(status.st_size));
}

std::optional<File> File::createNew(const std::filesystem::path& path, std::error_code& error)
{
    int descriptor;
    do
        descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        error = lastError();
        return std::nullopt;
    }
    error.clear();
    return File(descriptor, 0);
}

File::File(File&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)), m_size(other.m_size)
{}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_size = other.m_size;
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

std::error_code File::writeAt(std::int64_t offset, std::span<const std::byte> bytes)
{
    const auto* next = bytes.data();
    auto left = bytes.size();
    while (left > 0) {
        const auto put = ::pwrite(m_descriptor, next, left, static_cast<off_t>(offset));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return lastError();
        next += put;
        left -= static_cast<std::size_t>(put);
        offset += put;
        m_size = std::max(m_size, offset);
    }
    return {};
}

std::error_code File::sync()
{
    return ::fsync(m_descriptor) == 0 ? std::error_code{} : lastError();
}

} // namespace tarvel
