#pragma once

// Until the readers of values files are shared with tarvel-qv: a reference read from a track
// model file alone, its QV block's values exactly.

#include "core/qv_values.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

namespace tarvel {

// The reference's values in file order, four a record, or why the file could not be read.
std::variant<QvValues, std::string> readReferenceFile(const std::filesystem::path& path,
                                                      std::span<const std::int32_t> ours);

} // namespace tarvel
