#pragma once

// The two forms of tarvel-qv info: plain aligned text, and the same as one JSON object.

#include "info_command.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace tarvel {

void writeInfoText(const std::filesystem::path& modelFile, const QvBlockInfo& info,
                   std::ostream& out);
void writeInfoJson(const std::filesystem::path& modelFile, const QvBlockInfo& info,
                   std::ostream& out);

// `text` as a JSON string, quotes included.
std::string jsonString(std::string_view text);

} // namespace tarvel
