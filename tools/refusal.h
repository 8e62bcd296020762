#pragma once

// Why the tool refused a command: the file it concerns and the reason, which standard error
// shows as "tarvel-qv: FILE: REASON". A refused command has changed nothing on disk.

#include "core/outcome.h"

#include <filesystem>
#include <ostream>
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

// Names that are not UTF-8, in the file or in the reason, show replacement characters.
void writeRefusal(const Refusal& refusal, std::ostream& err);

} // namespace tarvel
