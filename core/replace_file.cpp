#include "replace_file.h"

#include "folder_sync.h"
#include "not_a_file.h"
#include "pending_file.h"

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

std::error_code lastError()
{
    return {errno, std::system_category()};
}

// What stands at the target now: nothing, or a file to replace. A rename replaces a file
// whatever its permissions, so they are tested here; and it would replace a named pipe or a
// device as readily, which are refused. stat waits on nothing, whatever the name leads to.
std::error_code replaceable(const fs::path& target, std::optional<struct stat>& existing)
{
    struct stat status
    {
    };
    if (::stat(target.c_str(), &status) != 0)
        return errno == ENOENT ? std::error_code{} : lastError();
    if (const auto notAFile = notAFileError(status.st_mode))
        return notAFile;
    if (::access(target.c_str(), W_OK) != 0)
        return lastError();
    existing = status;
    return {};
}

// The new file takes the access of the one it replaces. Only root may give a file to another
// owner; anyone else keeps the new file as theirs.
std::error_code takeAccessOf(File& file, const struct stat& replaced)
{
    (void)file.setOwner(replaced.st_uid, replaced.st_gid);
    return file.setMode(replaced.st_mode & 07777);
}

} // namespace

std::error_code replaceFile(const fs::path& requested, std::span<const std::byte> bytes)
{
    std::error_code ignored; // a target that does not exist yet is no link
    const bool isLink = fs::is_symlink(fs::symlink_status(requested, ignored));
    std::error_code error;
    const auto target = isLink ? fs::canonical(requested, error) : requested;
    if (error)
        return error;
    std::optional<struct stat> existing;
    if ((error = replaceable(target, existing)))
        return error;

    auto pending = PendingFile::create(target, error);
    if (!pending)
        return error;
    if (existing && (error = takeAccessOf(pending->file(), *existing)))
        return error;
    if ((error = pending->file().writeAt(0, bytes)) || (error = pending->file().sync()) ||
        (error = pending->replace(target)))
        return error;
    // Some file systems cannot sync a folder; the new contents are on disk by then either way.
    (void)syncFolderOf(target);
    return {};
}

} // namespace tarvel
