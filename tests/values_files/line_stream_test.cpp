/*
 * Reads values text line by line, from bytes in memory and from paths, and checks what arrives and
 * what is refused. Opening gives either a stream or a refusal, and a stream is then stepped until
 * it reports the end or a failure. The cases cover the limit on a line's length, a pipe that
 * delivers its text in fragments, and paths that name something other than a file.
 */
#include "support/temp_folder.h"
#include "values_files/line_stream.h"

#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace tarvel {
namespace {

namespace fs = std::filesystem;

// The loop stops at a failure as well as at the end, so the last step is checked to tell them
// apart. Each view is copied into a string of its own before the next step.
std::vector<std::string> linesOf(LineStream& stream)
{
    std::vector<std::string> lines;
    std::string_view line;
    LineStream::Step step;
    while ((step = stream.next(line)) == LineStream::Step::line)
        lines.emplace_back(line);
    EXPECT_EQ(step, LineStream::Step::end) << stream.refusal().reason;
    return lines;
}

TEST(LineStream, ALineOfExactlyTheLongestLengthIsReadWhateverItsEnd)
{
    const std::string longest(LineStream::longestLine, '7');
    // The line end does not count towards the limit: with CRLF the line takes 4098 bytes and is
    // still read. The last line needs no end at all.
    for (const std::string end : {"\n", "\r\n", ""}) {
        const std::string text = "1 2 3 4\n" + longest + end;
        auto opened = LineStream::ofBytes(std::as_bytes(std::span(text)), "longest.qv");
        auto& stream = std::get<LineStream>(opened);
        EXPECT_EQ(linesOf(stream), (std::vector<std::string>{"1 2 3 4", longest}));
    }
    const std::string tooLong = longest + "7\n";
    auto opened = LineStream::ofBytes(std::as_bytes(std::span(tooLong)), "long.qv");
    std::string_view line;
    auto& stream = std::get<LineStream>(opened);
    EXPECT_EQ(stream.next(line), LineStream::Step::failed);
    EXPECT_EQ(stream.refusal().reason,
              "line 1 is longer than 4096 bytes, longer than any line of values can be.");
}

// A named pipe, as a process substitution gives one, written a few bytes at a time.
TEST(LineStream, ANamedPipeIsReadAsAStreamThoughItsLinesComeInShortPieces)
{
    test::TempFolder folder;
    const auto pipe = folder.path("values");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += std::to_string(i) + " 2 3 " + std::string(100, '4') + "\r\n";
    // Opening a named pipe for writing waits until a reader opens it, so the writer needs its own
    // thread while this one opens the reading side.
    std::thread writer([&] {
        const int descriptor = ::open(pipe.c_str(), O_WRONLY);
        // Seven bytes do not divide the line lengths of 108 and 109, so pieces straddle lines. The
        // fifth line's CR ends one piece and its LF, at byte 539, starts the next.
        for (std::size_t at = 0; at < text.size(); at += 7) {
            const auto piece = std::min<std::size_t>(7, text.size() - at);
            EXPECT_EQ(::write(descriptor, text.data() + at, piece), static_cast<ssize_t>(piece));
            if (at % 700 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(descriptor);
    });
    auto opened = LineStream::open(pipe);
    ASSERT_TRUE(std::holds_alternative<LineStream>(opened)) << std::get<Refusal>(opened).reason;
    const auto lines = linesOf(std::get<LineStream>(opened));
    writer.join();
    ASSERT_EQ(lines.size(), 50u);
    EXPECT_EQ(lines[49], "49 2 3 " + std::string(100, '4'));
}

TEST(LineStream, AFolderOrADeviceGivenByNameIsStillRefused)
{
    test::TempFolder folder;
    const std::pair<fs::path, std::string> cases[] = {
        {folder.path(), "\"" + folder.path().string() + "\" is a folder, not a file."},
        {"/dev/null", "\"/dev/null\" is a device, not a file."},
    };
    for (const auto& [path, reason] : cases) {
        const auto opened = LineStream::open(path);
        ASSERT_TRUE(std::holds_alternative<Refusal>(opened)) << path;
        EXPECT_EQ(std::get<Refusal>(opened).reason, reason);
    }
}

} // namespace
} // namespace tarvel
