/*
 * Refuses an export whose target is one of the two track files that were read. The target's device
 * and inode are compared with the identities passed in, so another name or a link for the same
 * file is caught as well.
 */
#include "export_target.h"

#include <sys/stat.h>

namespace tarvel {
namespace {

Failure replaces(const std::filesystem::path& target, const char* what)
{
    return {"Export Refused", "\"" + target.string() + "\" is the " + what +
                                  "; the export would replace it with text. Nothing was exported."};
}

} // namespace

std::optional<Failure> exportReplacesTrackFile(const std::filesystem::path& target,
                                               const FileIdentity& modelFile,
                                               const FileIdentity& trackHeaderFile)
{
    struct stat status
    {
    };
    // stat follows links, as the export's rename does.
    if (::stat(target.c_str(), &status) != 0)
        return std::nullopt;
    const FileIdentity found{static_cast<std::uint64_t>(status.st_dev),
                             static_cast<std::uint64_t>(status.st_ino)};
    // Zeros stand for no file, so a target that reports zeros must not match an identity that was
    // left empty.
    if (found == FileIdentity{})
        return std::nullopt;
    if (found == modelFile)
        return replaces(target, "track model file whose QV values were read");
    if (found == trackHeaderFile)
        return replaces(target, "track header file whose track length was read");
    return std::nullopt;
}

} // namespace tarvel
