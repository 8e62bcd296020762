#pragma once

// The values a track is compared with: another track's model file, or a values file (.qv or
// CSV) read as an import would store it over our values, so that comparing shows what the import
// would change. Only read, never written; held as its values alone, four a record in file order.

#include "core/qv_values.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

namespace tarvel {

// A model file gives its block's values exactly. A values file gives, field by field, our value
// where the field keeps it and the field by the store rule otherwise; its records beyond `ours`
// (our values, in file order) by the store rule alone. Else the reason it could not be read, a
// sentence of its own, naming the line and field where one is at fault.
std::variant<QvValues, std::string> readReferenceFile(const std::filesystem::path& path,
                                                      std::span<const std::int32_t> ours);

} // namespace tarvel
