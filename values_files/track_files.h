#pragma once

// The track files named on the command line, told apart by their first bytes, so that a file
// given in another's place is named for what it is.

#include "core/qv_block.h"
#include "refusal.h"

#include <filesystem>
#include <string_view>
#include <variant>

namespace tarvel {

// The file begins with the model file tag "4OD3".
bool isModelFile(const std::filesystem::path& path);
// The file begins with an accepted track header.
bool isTrackHeaderFile(const std::filesystem::path& path);

// A track header file where `wanted` belongs: "This is a track header file (.trk); give the
// model file (.3do)."
Refusal trackHeaderInPlaceOf(const std::filesystem::path& path, std::string_view wanted);

inline constexpr std::string_view theModelFile = "the model file (.3do)";
inline constexpr std::string_view theValuesFile = "the values file (.qv or .csv)";

// Why the model file at `path` was refused; a track header file is named as one.
Refusal modelFileRefused(const std::filesystem::path& path, const Failure& failure);

// The QV block of a model file, or its refusal; a track header file is named as one.
std::variant<QvBlock, Refusal> readModelFile(const std::filesystem::path& path);

} // namespace tarvel
