#pragma once

// A file system of a few kilobytes on a folder of a test's own, so that a full disk can be met:
// a tmpfs mounted in a mount namespace of the test process's own, which no other process sees
// and which goes with it. Only root may mount; elsewhere it says why there is none.

#include <cstddef>
#include <filesystem>
#include <string>

namespace tarvel::test {

class SmallFileSystem
{
public:
    // Creates `folder` and mounts a file system of `bytes` on it.
    SmallFileSystem(const std::filesystem::path& folder, std::size_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    // Why nothing was mounted.
    const std::string& failure() const { return m_failure; }

    // Writes a file that takes up the space left, so that the next block asked for is refused.
    void fill() const;

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
    std::string m_failure;
};

} // namespace tarvel::test
