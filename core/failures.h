#pragma once

// The refusals of the track file commands, in the words the user sees.

#include "outcome.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvel {

Failure notATrackHeaderFile();
Failure notATrackModelFile();
Failure cannotRead(const std::filesystem::path& path, std::error_code reason);
Failure cannotWrite(const std::filesystem::path& path, std::error_code reason);

// A value cell, named by its record (the grid row, from 1) and its column header, with its text:
// Record 1, Forward1: "12,5".
std::string cellName(int record, std::string_view columnHeader, std::string_view cellText);

// A value cell, named as above.
Failure valueOutOfRange(int record, std::string_view columnHeader, std::string_view cellText);
Failure notANumber(int record, std::string_view columnHeader, std::string_view cellText);

// The write-back target and the last load do not match; the user must load again.
Failure notTheLoadedFile(const std::filesystem::path& path);
Failure qvBlockMoved(const std::filesystem::path& path);

} // namespace tarvel
