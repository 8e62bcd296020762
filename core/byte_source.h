#pragma once

// Random access to the bytes of a track file, whether it lies on disk or in memory.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <system_error>

namespace tarvel {

class ByteSource
{
public:
    virtual ~ByteSource() = default;

    virtual std::int64_t size() const = 0;

    // Fills `into` from `offset` on; the range must lie inside the source.
    virtual std::error_code readAt(std::int64_t offset, std::span<std::byte> into) const = 0;

    // The first offset from `offset` on that may hold a byte other than zero: everything before
    // it lies in a hole of a sparse file. A source without holes returns `offset`.
    virtual std::int64_t dataFrom(std::int64_t offset) const { return offset; }

    // Runs `look` over the bytes of the range where they lie, unread, when the source holds them
    // in memory at a word boundary, and returns true; `error` then tells whether they could all
    // be read. False, and `look` not run, when the range must be read with readAt.
    using Look = std::function<void(std::span<const std::byte>)>;
    virtual bool lookAt(std::int64_t /*offset*/, std::size_t /*size*/, const Look& /*look*/,
                        std::error_code& /*error*/) const
    {
        return false;
    }
};

// A file image held in memory.
class MemoryBytes final : public ByteSource
{
public:
    explicit MemoryBytes(std::span<const std::byte> bytes) : m_bytes(bytes) {}

    std::int64_t size() const override { return static_cast<std::int64_t>(m_bytes.size()); }
    std::error_code readAt(std::int64_t offset, std::span<std::byte> into) const override;

private:
    std::span<const std::byte> m_bytes;
};

} // namespace tarvel
