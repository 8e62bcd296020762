#pragma once

// Gives a file new contents whole or not at all: they are written to a new file beside it, with
// no name where the file system allows it, flushed to disk and renamed over it. On any failure,
// or when the program is killed on the way, the file is as it was and nothing new is left
// behind (a hidden file can be where the file system has no unnamed files). A replaced file
// keeps its mode, and its owner and group where the process may set them. A read-only file, or
// a name that leads to something other than a file, is refused rather than replaced; a symbolic
// link stays a link and the file it leads to is replaced.

#include <cstddef>
#include <filesystem>
#include <span>
#include <system_error>

namespace tarvel {

std::error_code replaceFile(const std::filesystem::path& target, std::span<const std::byte> bytes);

} // namespace tarvel
