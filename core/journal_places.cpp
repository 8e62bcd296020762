/*
 * Puts together the two paths where a journal may lie, and makes the folder for the one kept by
 * identity. Only makeRecordFolder changes anything on disk.
 */
#include "journal_places.h"

#include <cstdlib>
#include <string>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> stateFolder()
{
    // An empty or relative value counts as unset, and HOME is tried next.
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && fs::path(state).is_absolute())
        return fs::path(state);
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "state";
    return std::nullopt;
}

} // namespace

fs::path journalPathOf(const fs::path& modelFile)
{
    auto journal = modelFile;
    // Appends to the file name itself; the / operator would make it a name inside a folder.
    journal += journalSuffix;
    return journal;
}

std::optional<fs::path> journalRecordOf(const FileIdentity& file)
{
    const auto state = stateFolder();
    if (!state)
        return std::nullopt;
    // The dash keeps device 1, inode 23 apart from device 12, inode 3.
    return *state / "tarvel" / "journals" /
           (std::to_string(file.device) + "-" + std::to_string(file.inode) + journalSuffix);
}

std::error_code makeRecordFolder(const fs::path& record)
{
    std::error_code error;
    const auto folder = record.parent_path();
    // True only when a folder was made, so one that already exists keeps its permissions.
    if (fs::create_directories(folder, error) && !error)
        fs::permissions(folder, fs::perms::owner_all, error);
    if (!error && !fs::is_directory(folder, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    return error;
}

} // namespace tarvel
