/*
 * Makes the benchmarks' input files on first request, in a new folder under the system's temporary
 * directory, and hands out their paths. The single instance creates the folder when it is first
 * used and deletes it with its contents at normal exit. Paths are remembered by what was asked
 * for, so benchmarks that ask for the same data share one file. writeAndSync stands apart and
 * works on whatever path it is given.
 */
#include "bench_files.h"

#include "core/little_endian.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tarvel::bench {
namespace {

void appendInt32(std::string& bytes, std::int32_t value)
{
    std::byte encoded[4];
    writeInt32(encoded, value);
    bytes.append(reinterpret_cast<const char*>(encoded), 4);
}

} // namespace

void writeAndSync(const std::filesystem::path& path, std::string_view bytes, std::int64_t offset,
                  int flags)
{
    // A failed open gives -1, on which pwrite fails too, so the check below catches that as well
    // as a short write.
    const int descriptor = ::open(path.c_str(), flags, 0644);
    if (::pwrite(descriptor, bytes.data(), bytes.size(), offset) !=
        static_cast<ssize_t>(bytes.size()))
        std::abort();
    ::fsync(descriptor);
    ::close(descriptor);
}

BenchFiles& BenchFiles::instance()
{
    static BenchFiles files;
    return files;
}

BenchFiles::BenchFiles()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvel-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the real name is known only after it returns.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the benchmark folder");
    m_folder = pattern;
}

BenchFiles::~BenchFiles()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

const std::filesystem::path& BenchFiles::modelFile(std::int64_t modelBytes, int records)
{
    static std::map<std::pair<std::int64_t, int>, std::filesystem::path> made;
    auto& path = made[{modelBytes, records}];
    if (!path.empty())
        return path;
    path = m_folder / ("model-" + std::to_string(modelBytes) + "-" + std::to_string(records));
    std::ofstream out(path, std::ios::binary);
    out << "4OD3";
    std::string header;
    appendInt32(header, 1);
    out << header;
    const std::string chunk(1 << 20, '\xAB');
    for (std::int64_t left = modelBytes; left > 0; left -= std::int64_t(chunk.size()))
        out.write(chunk.data(), std::min<std::int64_t>(left, std::int64_t(chunk.size())));
    if (records >= 0) {
        std::string block;
        appendInt32(block, 16);
        appendInt32(block, records * 4);
        // None of these values is 16, the tag: value % 97 == 0 gives 0 to 6, and anything else at
        // least 19685.
        for (int value = 0; value < records * 4; ++value)
            appendInt32(block, (value % 97) * 19685 + value % 7);
        out << block;
    }
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

const std::filesystem::path& BenchFiles::trackHeaderFile()
{
    static const std::filesystem::path path = [this] {
        const auto file = m_folder / "track.trk";
        std::string bytes = "KART";
        appendInt32(bytes, 3000);
        appendInt32(bytes, 5000 * 19685);
        // The temporary stream closes at the end of this statement, before the path is handed out.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }();
    return path;
}

} // namespace tarvel::bench
