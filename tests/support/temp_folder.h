#pragma once

// A fresh folder for one test, removed with everything in it when the test ends.

#include "core/file_identity.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvel::test {

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path path(std::string_view name) const { return m_path / name; }

    std::filesystem::path write(std::string_view name, std::span<const std::byte> bytes) const;
    // A file of `length` bytes of which only `pieces` (offset and bytes) were ever written: the
    // rest is holes, which take no space on disk and read as zeros.
    using Piece = std::pair<std::int64_t, std::vector<std::byte>>;
    std::filesystem::path writeSparse(std::string_view name, std::int64_t length,
                                      const std::vector<Piece>& pieces) const;

private:
    std::filesystem::path m_path;
};

std::vector<std::byte> readFile(const std::filesystem::path& path);
// The bytes of a text, as a file written with it holds them.
std::vector<std::byte> bytesOf(std::string_view text);

// Which file `path` leads to now, as a load would remember it.
FileIdentity identityOf(const std::filesystem::path& path);

} // namespace tarvel::test
