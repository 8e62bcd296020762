/*
 * Generates benchmark input files in a temporary folder owned by one process-wide object, which
 * removes the folder when it is destroyed at exit. Each file is built on the first request for its
 * parameters, and later requests get the remembered path back. All integers go through one
 * little-endian append helper, so the layouts do not depend on the machine. The synced write
 * stands apart and uses neither the folder nor the remembered paths.
 */
#include "bench_files.h"

#include "core/little_endian.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <random>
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
    // The mode 0644 matters only when the flags make open create the file.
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
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string and holds
    // the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvel-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create the benchmark folder");
    m_folder = pattern;
}

BenchFiles::~BenchFiles()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

const std::filesystem::path& BenchFiles::modelFile(std::int64_t modelBytes, int records)
{
    static std::map<std::pair<std::int64_t, int>, std::filesystem::path> made;
    // References to std::map elements survive later insertions, so paths handed out earlier stay
    // valid.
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
    // The last chunk is cut to what is left: 1,500,000 bytes go out as 1,048,576 and then 451,424.
    for (std::int64_t left = modelBytes; left > 0; left -= std::int64_t(chunk.size()))
        out.write(chunk.data(), std::min<std::int64_t>(left, std::int64_t(chunk.size())));
    if (records >= 0) {
        std::string block;
        appendInt32(block, 16);
        // The count is in values, four to a record: 2048 records give 8192. Zero records still
        // write a block, with a count of 0.
        appendInt32(block, records * 4);
        for (int value = 0; value < records * 4; ++value)
            appendInt32(block, (value % 97) * 19685 + value % 7);
        out << block;
    }
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
    return path;
}

std::vector<std::int32_t> wanderingValues(int records)
{
    // Seeding with the record count makes every run produce the same values for the same size.
    std::mt19937 random(static_cast<std::uint32_t>(records));
    std::uniform_int_distribution<std::int32_t> step(-19685, 19685);
    std::vector<std::int32_t> values(static_cast<std::size_t>(records) * 4);
    std::array<std::int32_t, 4> now{10 * 19685, 20 * 19685, 30 * 19685, 40 * 19685};
    for (std::size_t k = 0; k < values.size(); ++k) {
        auto& value = now[k % 4];
        // Each column keeps its own running value, held within 9,842,500 either side of zero.
        value = std::clamp(value + step(random), -500 * 19685, 500 * 19685);
        values[k] = value;
    }
    return values;
}

const std::filesystem::path& BenchFiles::wanderingModelFile(int records)
{
    static std::map<int, std::filesystem::path> made;
    auto& path = made[records];
    if (!path.empty())
        return path;
    path = m_folder / ("wandering-" + std::to_string(records));
    std::string bytes = "4OD3";
    appendInt32(bytes, 1);
    appendInt32(bytes, 16);
    appendInt32(bytes, records * 4);
    for (const std::int32_t value : wanderingValues(records))
        appendInt32(bytes, value);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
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
        // The temporary stream closes at the end of this statement, so the 12 bytes are handed
        // over before the path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }();
    return path;
}

} // namespace tarvel::bench
