#pragma once

// An export replaces its target whole. It must never take the place of the track files that were
// read, whatever name or link leads to them: the file is known by what it is on disk, its device
// and inode, not by its name.

#include "file_identity.h"
#include "outcome.h"

#include <filesystem>
#include <optional>

namespace tarvel {

// The refusal of an export to `target` when it is the model file or the track header file read;
// nothing when it is neither (or does not exist yet). An identity of zeros stands for no file.
std::optional<Failure> exportReplacesTrackFile(const std::filesystem::path& target,
                                               const FileIdentity& modelFile,
                                               const FileIdentity& trackHeaderFile);

} // namespace tarvel
