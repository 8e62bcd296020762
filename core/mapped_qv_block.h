#pragma once

// A model file's QV block read where the file's bytes lie, through a read-only mapping, for a
// command that only reads the values: no memory of its own to clear, no copy out of the
// system's cache. The file stays open, and shared-locked against a write-back, while it lives.

#include "file_mapping.h"
#include "load_memory.h"
#include "outcome.h"
#include "qv_block.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <span>

namespace tarvel {

class MappedQvBlock
{
public:
    MappedQvBlock(QvBlockPlace place, FileMapping mapping)
        : m_place(place), m_mapping(std::move(mapping))
    {}

    const QvBlockPlace& place() const { return m_place; }
    // The values' bytes in file order; read them only through readMappedBytes.
    std::span<const std::byte> valueBytes() const
    {
        return m_mapping.bytes().subspan(static_cast<std::size_t>(m_place.valuesOffset()),
                                         4 * static_cast<std::size_t>(m_place.valueCount));
    }

private:
    QvBlockPlace m_place;
    FileMapping m_mapping;
};

// As readQvBlock, with its checks, its scan and its limits, the values left in the mapping.
// Nothing, and no failure, when the system maps no such file: it is then to be read.
Outcome<std::optional<MappedQvBlock>>
mapQvBlock(const std::filesystem::path& path, std::int64_t memory = physicalMemory(),
           std::int64_t mostRecords = std::numeric_limits<std::int64_t>::max());

} // namespace tarvel
