#pragma once

// A new file beside a target, written whole before it takes the target's place in one rename.
// Until then it has no name where the file system allows that, so that a program killed on the
// way leaves nothing behind; elsewhere it has a hidden name beside the target, removed again
// when the file does not take the target's place.

#include "file.h"

#include <filesystem>
#include <optional>
#include <utility>

namespace tarvel {

class PendingFile
{
public:
    // Without a name where the target's file system allows it, else with a hidden one.
    static std::optional<PendingFile> create(const std::filesystem::path& target,
                                             std::error_code& error);
    static std::optional<PendingFile> createNamed(const std::filesystem::path& target,
                                                  std::error_code& error);

    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    File& file() { return m_file; }

    // The file becomes the target, replacing whatever file stood there.
    std::error_code replace(const std::filesystem::path& target);
    // The file takes the name `path`, where nothing may stand, not even a link: what does is
    // left alone and reported as such.
    std::error_code linkNew(const std::filesystem::path& path);

private:
    PendingFile(File file, std::filesystem::path name)
        : m_file(std::move(file)), m_name(std::move(name))
    {}

    File m_file;
    std::filesystem::path m_name; // empty while the file has no name
};

} // namespace tarvel
