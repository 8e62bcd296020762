#pragma once

// The refusals of the track file commands, in the words the user sees.

#include "outcome.h"

#include <filesystem>
#include <system_error>

namespace tarvel {

Failure notATrackHeaderFile();
Failure notATrackModelFile();
Failure cannotRead(const std::filesystem::path& path, std::error_code reason);

} // namespace tarvel
