#pragma once

// Makes a change of a folder's names (a file created, renamed or removed) survive a crash.

#include <filesystem>
#include <system_error>

namespace tarvel {

// Syncs the folder that holds `file`. A file system that cannot sync a folder is no failure.
std::error_code syncFolderOf(const std::filesystem::path& file);

} // namespace tarvel
