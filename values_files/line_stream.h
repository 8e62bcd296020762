#pragma once

// The lines of a text file read as a stream, so that memory stays bounded by the longest line
// a file of records may hold, whatever the size of the file. "-" names standard input; a named
// pipe is read as a stream as well.

#include "core/byte_source.h"
#include "refusal.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <variant>

namespace tarvel {

class LineStream
{
public:
    // Far beyond any record line, whatever number of decimals a spreadsheet writes: six numbers
    // and their separators.
    static constexpr std::size_t longestLine = 4096;

    static std::variant<LineStream, Refusal> open(const std::filesystem::path& path);
    LineStream(LineStream&& other) noexcept;
    LineStream& operator=(LineStream&&) = delete;
    ~LineStream();
    // The lines of bytes in memory, named `path` in messages.
    static std::variant<LineStream, Refusal> ofBytes(std::span<const std::byte> bytes,
                                                     const std::filesystem::path& path);

    enum class Step { line, end, failed };
    // The next line, without its LF or CR LF (the last line may go without one). The view
    // holds until the next call. A line longer than `longestLine` fails, and so do lines that
    // end with CR alone, with a message that says so.
    Step next(std::string_view& line);
    // After a failure: why.
    const Refusal& refusal() const { return m_refusal; }

    // Lines taken so far.
    std::size_t lineNumber() const { return m_lineNumber; }
    // The first bytes of the file, as far as the first read reached.
    std::string_view start() const { return m_start; }
    const std::filesystem::path& path() const { return m_path; }

private:
    LineStream(std::filesystem::path path, std::unique_ptr<ByteSource> source, int stream);
    static std::variant<LineStream, Refusal> started(LineStream stream);
    // Reads more behind the bytes not yet taken; false on a read error.
    bool fill();

    std::filesystem::path m_path;
    std::unique_ptr<ByteSource> m_source; // nothing: read from m_stream
    int m_stream = -1;                    // standard input, or a named pipe closed with the object
    std::int64_t m_offset = 0;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_begin = 0; // the bytes not yet taken
    std::size_t m_end = 0;
    bool m_atEnd = false;
    std::size_t m_lineNumber = 0;
    std::string_view m_start;
    Refusal m_refusal;
};

} // namespace tarvel
