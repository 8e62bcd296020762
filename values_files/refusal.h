#pragma once

// Why a track file or values file was refused: the file it concerns and the reason, a sentence
// of its own. A refusal has changed nothing on disk.

#include "core/outcome.h"

#include <filesystem>
#include <string>

namespace tarvel {

struct Refusal
{
    std::filesystem::path file;
    std::string reason;

    bool operator==(const Refusal&) const = default;
};

inline Refusal refusalOf(const std::filesystem::path& file, const Failure& failure)
{
    return {file, failure.message};
}

} // namespace tarvel
