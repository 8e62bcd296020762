#pragma once

// Gives a file new contents whole or not at all: they are written to a new file beside it,
// flushed to disk and renamed over it. On any failure the file is as it was and nothing new is
// left behind. A read-only file is refused rather than replaced; a symbolic link stays a link
// and the file it leads to is replaced.

#include <cstddef>
#include <filesystem>
#include <span>
#include <system_error>

namespace tarvel {

std::error_code replaceFile(const std::filesystem::path& target, std::span<const std::byte> bytes);

} // namespace tarvel
