#include "replace_file.h"

#include "file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

constexpr int creationAttempts = 16;

std::error_code lastError()
{
    return {errno, std::system_category()};
}

// A rename replaces a file whatever its permissions, so they are tested first.
std::error_code refuseReadOnly(const fs::path& target)
{
    if (::access(target.c_str(), W_OK) == 0 || errno == ENOENT)
        return {};
    return lastError();
}

// A new hidden file in the target's folder, where a rename can replace the target in one step.
std::optional<File> createBeside(const fs::path& target, fs::path& created, std::error_code& error)
{
    // Only a file left by an earlier program with the same process id can be in the way.
    for (int attempt = 0; attempt < creationAttempts; ++attempt) {
        created = target;
        created.replace_filename("." + target.filename().string() + "." +
                                 std::to_string(::getpid()) + "-" + std::to_string(attempt) +
                                 ".tmp");
        auto file = File::createNew(created, error);
        if (file || error != std::errc::file_exists)
            return file;
    }
    return std::nullopt;
}

// Makes the rename itself survive a crash. Some file systems cannot sync a folder; the new
// contents are on disk by then either way.
void syncFolderOf(const fs::path& target)
{
    const auto folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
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
    if ((error = refuseReadOnly(target)))
        return error;

    fs::path created;
    auto file = createBeside(target, created, error);
    if (!file)
        return error;
    if (!(error = file->writeAt(0, bytes)))
        error = file->sync();
    file.reset();
    if (!error)
        fs::rename(created, target, error);
    if (error) {
        fs::remove(created, ignored);
        return error;
    }
    syncFolderOf(target);
    return {};
}

} // namespace tarvel
