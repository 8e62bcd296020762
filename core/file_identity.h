#pragma once

// Which file a name led to when it was opened: its device and inode. Two opens met the same file
// exactly when these agree; a file replaced under its name, or a link turned to another file, is
// another file.

#include <cstdint>

namespace tarvel {

struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

} // namespace tarvel
