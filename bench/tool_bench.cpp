// The batch tool on a large track, against the floor of the same work: the bytes it must read,
// and one write and fsync of the bytes it must write.
// (12) export of 1 000 000 records (read, format, write whole) / reading the same block and one
//      write and fsync of the same export text: at most 2.
// (13) import of a 1 000 000-record .qv file / reading that file and one pwrite and fsync of
//      the 16 MB block: at most 3. The file is the track's export with 1 000 fields edited, as
//      after a few changes in a spreadsheet; a second case edits every field.

#include "bench_files.h"
#include "core/qv_block.h"
#include "figures.h"
#include "tools/tool.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace tarvel::bench {
namespace {

namespace fs = std::filesystem;

constexpr int records = 1'000'000;
constexpr std::int64_t modelBytes = 64 * 1024;

fs::path benchFolder()
{
    return BenchFiles::instance().trackHeaderFile().parent_path();
}

const fs::path& model()
{
    return BenchFiles::instance().modelFile(modelBytes, records);
}

int runTool(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    return runQvTool(arguments, out, err);
}

std::string contentsOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The track's export, its first field edited on every `editEvery`-th line.
const fs::path& valuesFile(int editEvery)
{
    static std::map<int, fs::path> made;
    auto& path = made[editEvery];
    if (!path.empty())
        return path;
    path = benchFolder() / ("edited-" + std::to_string(editEvery) + ".qv");
    if (runTool({"export", model().string(), "-o", path.string()}) != exitDone)
        throw std::runtime_error("the export of the benchmark track failed");
    std::istringstream lines(contentsOf(path));
    std::string edited;
    int line = 0;
    for (std::string text; std::getline(lines, text); ++line) {
        if (line % editEvery == 0)
            text =
                (editEvery == 1 ? "12.5 -3.25 0.5 7.75\r" : "12.5" + text.substr(text.find(' ')));
        edited += text + '\n';
    }
    writeFile(path, edited);
    return path;
}

// Reads `size` bytes at `offset` into memory of their own, as a program that reads them once
// must: the pages are new on every read.
void readOnce(const fs::path& path, std::int64_t offset, std::size_t size)
{
    const auto bytes = std::make_unique_for_overwrite<char[]>(size);
    const int descriptor = ::open(path.c_str(), O_RDONLY);
    if (::pread(descriptor, bytes.get(), size, offset) != static_cast<ssize_t>(size))
        std::abort();
    ::close(descriptor);
    benchmark::DoNotOptimize(bytes.get());
}

void toolExport(benchmark::State& state)
{
    const auto target = (benchFolder() / "tool.qv").string();
    for (auto _ : state)
        if (runTool({"export", model().string(), "-o", target}) != exitDone)
            state.SkipWithError("the export was refused");
}

void readAndWriteExport(benchmark::State& state)
{
    const auto target = benchFolder() / "plain.qv";
    std::ostringstream text;
    std::ostringstream err;
    runQvTool(std::vector<std::string>{"export", model().string(), "-o", "-"}, text, err);
    const std::string exported = text.str();
    const auto place = readQvBlock(model()).value().place;
    for (auto _ : state) {
        readOnce(model(), place.valuesOffset(), static_cast<std::size_t>(place.valueCount) * 4);
        writeAndSync(target, exported, 0, O_WRONLY | O_CREAT | O_TRUNC);
    }
}

void toolImport(benchmark::State& state, int editEvery)
{
    const auto values = valuesFile(editEvery).string();
    const auto target = benchFolder() / "import.3do";
    fs::copy_file(model(), target, fs::copy_options::overwrite_existing);
    for (auto _ : state)
        if (runTool({"import", target.string(), values}) != exitDone)
            state.SkipWithError("the import was refused");
}

void readValuesAndWriteBlock(benchmark::State& state)
{
    const auto values = valuesFile(1000);
    const auto target = benchFolder() / "plain.3do";
    fs::copy_file(model(), target, fs::copy_options::overwrite_existing);
    const auto place = readQvBlock(target).value().place;
    const std::string block(static_cast<std::size_t>(place.valueCount) * 4, '\x01');
    for (auto _ : state) {
        readOnce(values, 0, static_cast<std::size_t>(fs::file_size(values)));
        writeAndSync(target, block, place.valuesOffset(), O_WRONLY);
    }
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    const auto add = [](const char* name, auto function) {
        addTimed(name, function, benchmark::kMillisecond);
    };
    add("tool export/1000000 records", toolExport);
    add("read the block, write and sync the export text", readAndWriteExport);
    add("tool import/1000000 records, 1000 fields edited",
        [](benchmark::State& state) { toolImport(state, 1000); });
    add("tool import/1000000 records, every field edited",
        [](benchmark::State& state) { toolImport(state, 1); });
    add("read the .qv file, pwrite and sync 16 MB", readValuesAndWriteBlock);
    return runWithFigures(
        argc, argv,
        {
            {"(12) tool export of 1 000 000 records / read, write and sync", atMost(2),
             "tool export/1000000 records", "read the block, write and sync the export text"},
            {"(13) tool import, 1 000 fields edited / read, pwrite and sync", atMost(3),
             "tool import/1000000 records, 1000 fields edited",
             "read the .qv file, pwrite and sync 16 MB"},
            // Every one of 4 000 000 fields is an edit that no floor makes: about a second for
            // a million records, on a floor of about 9 ms.
            {"(13) tool import, every field edited / read, pwrite and sync", atMost(120),
             "tool import/1000000 records, every field edited",
             "read the .qv file, pwrite and sync 16 MB"},
        });
}
