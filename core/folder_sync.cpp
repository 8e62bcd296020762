/*
 * Flushes a folder's entries by calling fsync on a read-only descriptor of it.
 */
#include "folder_sync.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tarvel {

std::error_code syncFolderOf(const std::filesystem::path& file)
{
    // A bare name such as "a.txt" has an empty parent path, which open would refuse.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return {errno, std::system_category()};
    std::error_code error;
    if (::fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS)
        error = {errno, std::system_category()};
    ::close(descriptor);
    return error;
}

} // namespace tarvel
