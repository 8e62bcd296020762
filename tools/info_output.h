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

// A track header file given in place of the model file: its name and track length.
void writeTrackText(const std::filesystem::path& trackFile, std::int32_t trackLength,
                    std::ostream& out);
void writeTrackJson(const std::filesystem::path& trackFile, std::int32_t trackLength,
                    std::ostream& out);

// `text` as a JSON string, quotes included; `text` is UTF-8.
std::string jsonString(std::string_view text);

} // namespace tarvel
