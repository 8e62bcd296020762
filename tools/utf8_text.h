#pragma once

// Text for the terminal and for JSON: file names are bytes, and not every name is UTF-8.

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvel {

// `text` with every byte that is no part of a well-formed UTF-8 character replaced by U+FFFD.
std::string withReplacementCharacters(std::string_view text);

// A file's name as messages and output show it.
std::string shownName(const std::filesystem::path& path);

} // namespace tarvel
