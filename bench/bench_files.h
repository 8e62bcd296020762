#pragma once

// Model and header files for the benchmarks, written once into a folder that goes with the run.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace tarvel::bench {

// One write of `bytes` at `offset` into the file opened with `flags`, then fsync: the floor of
// every command that ends by syncing to disk.
void writeAndSync(const std::filesystem::path& path, std::string_view bytes, std::int64_t offset,
                  int flags);

// The values of `records` records as a track has them, in file order: each column wanders up and
// down by up to a metre a record.
std::vector<std::int32_t> wanderingValues(int records);

class BenchFiles
{
public:
    static BenchFiles& instance();

    // "4OD3", a header value, `modelBytes` of model data without a 16, then a QV block of
    // `records` records; with `records` < 0, no block at all.
    const std::filesystem::path& modelFile(std::int64_t modelBytes, int records);
    // "4OD3", a header value and a QV block of `records` records of wanderingValues.
    const std::filesystem::path& wanderingModelFile(int records);
    const std::filesystem::path& trackHeaderFile();

    ~BenchFiles();

private:
    BenchFiles();
    std::filesystem::path m_folder;
};

} // namespace tarvel::bench
