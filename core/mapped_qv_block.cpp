/*
 * Opens and checks the model file, maps it and scans the mapped bytes for the block, then hands
 * its place and the mapping on together.
 */
#include "mapped_qv_block.h"

namespace tarvel {

Outcome<std::optional<MappedQvBlock>> mapQvBlock(const std::filesystem::path& path,
                                                 std::int64_t memory, std::int64_t mostRecords)
{
    auto opened = openModelFileToRead(path);
    if (!opened)
        return opened.failure();
    auto mapping = FileMapping::of(std::move(opened).value());
    if (!mapping)
        return std::optional<MappedQvBlock>();
    std::error_code error;
    const auto scan = scanForQvBlock(*mapping, error, {});
    // An empty place is refused here too, so the dereference below needs no test.
    if (auto refused = refusedQvBlock(path, scan.place, error, memory, mostRecords))
        return std::move(*refused);
    return std::optional<MappedQvBlock>(std::in_place, *scan.place, std::move(*mapping));
}

} // namespace tarvel
