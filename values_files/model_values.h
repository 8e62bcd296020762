#pragma once

// A model file's QV values for a command that only reads them: where the file's bytes lie when
// the file can be mapped, else read into memory of their own. Either way in file order, and read
// only through readMappedBytes, which tells of a file cut short meanwhile.

#include "core/mapped_qv_block.h"
#include "core/qv_values.h"
#include "refusal.h"

#include <filesystem>
#include <optional>
#include <span>
#include <variant>

namespace tarvel {

class ModelValues
{
public:
    static std::variant<ModelValues, Refusal> read(const std::filesystem::path& path);

    std::span<const std::byte> bytes() const;
    std::size_t size() const { return bytes().size() / 4; }
    // What the user is told of a file cut short while its values were read.
    Refusal cutShort() const;

private:
    explicit ModelValues(std::filesystem::path path) : m_path(std::move(path)) {}

    std::filesystem::path m_path;
    std::optional<MappedQvBlock> m_mapped;
    QvValues m_read;
};

} // namespace tarvel
