/*
 * Tells model files and track headers apart by content, and turns failures into refusals that name
 * a track header given by mistake.
 */
#include "track_files.h"

#include "core/file.h"
#include "core/track_header.h"

#include <array>

namespace tarvel {

// A file that cannot be opened or read, or is shorter than the tag, gives false as well.
bool isModelFile(const std::filesystem::path& path)
{
    std::error_code error;
    const auto file = File::open(path, File::Access::read, error);
    std::array<std::byte, 4> head{};
    return file && file->size() >= 4 && !file->readAt(0, head) && hasModelTag(head);
}

bool isTrackHeaderFile(const std::filesystem::path& path)
{
    return static_cast<bool>(readTrackLength(path));
}

Refusal trackHeaderInPlaceOf(const std::filesystem::path& path, std::string_view wanted)
{
    return {path, "This is a track header file (.trk); give " + std::string(wanted) + "."};
}

Refusal modelFileRefused(const std::filesystem::path& path, const Failure& failure)
{
    // Looked at only after a failure, so a good model file is not opened a second time for it.
    if (isTrackHeaderFile(path))
        return trackHeaderInPlaceOf(path, theModelFile);
    return refusalOf(path, failure);
}

std::variant<QvBlock, Refusal> readModelFile(const std::filesystem::path& path)
{
    auto block = readQvBlock(path);
    if (block)
        return std::move(block).value();
    return modelFileRefused(path, block.failure());
}

} // namespace tarvel
