/*
 * Cuts a file, a pipe, standard input or bytes in memory into lines, all through one buffer of
 * fixed size. Opening picks the source and makes the first fill, so a read error shows before a
 * line is asked for. After that `next` takes lines from the buffer and calls `fill` when it holds
 * no line end. The bytes from m_begin to m_end are those not yet taken, and a fill moves them to
 * the front. Views into the buffer, that of `start` among them, must therefore be used before a
 * later fill.
 */
#include "line_stream.h"

#include "core/failures.h"
#include "core/file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvel {
namespace {

// Large reads for few system calls; far larger than any line it must hold whole.
constexpr std::size_t bufferSize = std::size_t{1} << 18;
// `next` fills only while it holds at most longestLine + 1 bytes, so there is room for more. With
// no room a read would get 0 bytes, which counts as the end of the file.
static_assert(bufferSize > 2 * LineStream::longestLine);

} // namespace

std::variant<LineStream, Refusal> LineStream::open(const std::filesystem::path& path)
{
    if (path == "-")
        return started(LineStream(path, nullptr, STDIN_FILENO));
    // A named pipe, such as a process substitution gives, is read as standard input is; it
    // waits for its writer as standard input does.
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) {
        int stream;
        // Opening a pipe waits for a writer, and a signal can break off that wait with EINTR,
        // which is no failure of the pipe.
        do
            stream = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        while (stream < 0 && errno == EINTR);
        if (stream < 0)
            return refusalOf(path, cannotRead(path, {errno, std::system_category()}));
        return started(LineStream(path, nullptr, stream));
    }
    std::error_code error;
    auto file = File::open(path, File::Access::read, error);
    if (!file)
        return refusalOf(path, cannotRead(path, error));
    return started(LineStream(path, std::make_unique<File>(std::move(*file)), -1));
}

std::variant<LineStream, Refusal> LineStream::ofBytes(std::span<const std::byte> bytes,
                                                      const std::filesystem::path& path)
{
    return started(LineStream(path, std::make_unique<MemoryBytes>(bytes), -1));
}

std::variant<LineStream, Refusal> LineStream::started(LineStream stream)
{
    if (!stream.fill())
        return stream.m_refusal;
    // The view stays good when the stream is moved, as the move hands over the buffer's memory
    // without changing its address.
    stream.m_start = {stream.m_buffer.get(), stream.m_end};
    return stream;
}

LineStream::LineStream(std::filesystem::path path, std::unique_ptr<ByteSource> source, int stream)
    : m_path(std::move(path)), m_source(std::move(source)), m_stream(stream),
      m_buffer(std::make_unique_for_overwrite<char[]>(bufferSize))
{}

// The other object is left with -1, so that its destructor does not close the pipe this one now
// reads.
LineStream::LineStream(LineStream&& other) noexcept
    : m_path(std::move(other.m_path)), m_source(std::move(other.m_source)),
      m_stream(std::exchange(other.m_stream, -1)), m_offset(other.m_offset),
      m_buffer(std::move(other.m_buffer)), m_begin(other.m_begin), m_end(other.m_end),
      m_atEnd(other.m_atEnd), m_lineNumber(other.m_lineNumber), m_start(other.m_start),
      m_refusal(std::move(other.m_refusal))
{}

LineStream::~LineStream()
{
    // Leaves open both standard input, which is 0, and the -1 that stands for no stream.
    if (m_stream > STDIN_FILENO)
        ::close(m_stream);
}

bool LineStream::fill()
{
    // With m_begin at 262100 and m_end at 262144, the 44 bytes left move to the front and 262100
    // bytes of room follow them. The two ranges may overlap, hence memmove.
    if (m_begin > 0) {
        std::memmove(m_buffer.get(), m_buffer.get() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    const std::span<char> room(m_buffer.get() + m_end, bufferSize - m_end);
    std::error_code error;
    std::size_t got = 0;
    if (m_source) {
        got = static_cast<std::size_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(room.size()), m_source->size() - m_offset));
        error = m_source->readAt(m_offset, std::as_writable_bytes(room.first(got)));
        m_offset += static_cast<std::int64_t>(got);
    } else {
        ssize_t read = 0;
        do
            read = ::read(m_stream, room.data(), room.size());
        while (read < 0 && errno == EINTR);
        if (read < 0)
            error = std::error_code(errno, std::generic_category());
        got = read < 0 ? 0 : static_cast<std::size_t>(read);
    }
    if (error) {
        m_refusal = refusalOf(m_path, cannotRead(m_path, error));
        return false;
    }
    m_end += got;
    // Only a read of 0 bytes is the end. A pipe may give fewer bytes than asked for while more are
    // to come.
    m_atEnd = got == 0;
    return true;
}

LineStream::Step LineStream::next(std::string_view& line)
{
    std::string_view tooLong; // the start of a line longer than the longest
    while (true) {
        const char* begin = m_buffer.get() + m_begin;
        const std::size_t held = m_end - m_begin;
        if (const void* found = std::memchr(begin, '\n', held)) {
            std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
            // Steps past the LF before the CR is dropped from the length, so both are taken with
            // the line.
            m_begin += length + 1;
            if (length > 0 && begin[length - 1] == '\r')
                --length;
            ++m_lineNumber;
            line = {begin, length};
            if (length <= longestLine)
                return Step::line;
            tooLong = line;
            break;
        }
        // A line end may still follow a line of the longest length and its CR.
        if (held > longestLine + 1) {
            ++m_lineNumber;
            tooLong = {begin, held};
            break;
        }
        if (m_atEnd) {
            if (held == 0)
                return Step::end;
            // With everything taken, the call after this one holds 0 bytes and returns Step::end.
            m_begin = m_end;
            ++m_lineNumber;
            line = {begin, held};
            // The last line, without a line end: all of a short file whose lines end with CR.
            if (held <= longestLine && line.find('\r') == line.npos)
                return Step::line;
            tooLong = line;
            break;
        }
        if (!fill())
            return Step::failed;
    }
    // A file whose lines end with CR alone reads as one line: a CR among its first bytes.
    if (tooLong.substr(0, longestLine + 1).find('\r') != tooLong.npos)
        m_refusal = {m_path, "its lines end with CR alone, which ends no line here; save it with "
                             "LF or CR LF line ends."};
    else
        m_refusal = {m_path, "line " + std::to_string(m_lineNumber) + " is longer than " +
                                 std::to_string(longestLine) +
                                 " bytes, longer than any line of values can be."};
    return Step::failed;
}

} // namespace tarvel
