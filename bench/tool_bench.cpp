// The batch tool on a large track, each against a plain program doing the same field work in the
// same run, so that a figure means the same on any disk:
// (12) export of 1 000 000 records / reading the block and a to_chars loop writing the same text,
//      with one write and fsync: at most 1.2. The same for --csv, the reference making each
//      value's shortest decimal by the same search, from five decimals down.
// (13) import of a 1 000 000-record .qv file with 1 000 fields changed / reading both files and a
//      from_chars loop doing the same checks and comparisons, each field parsed once, then one
//      pwrite and fsync of the block: at most 1.5. With every field changed: at most 1.5.
// (21) diff of two 1 000 000-record model files, 1 000 values apart / a plain program that maps
//      both files and compares their values: at most 1.5.
// (30) the peak memory of an import of 4 000 000 records with every value changed, beyond the
//      16 bytes a record of the block's own values, per record: at most 20.

#include "bench_files.h"
#include "core/display_rule.h"
#include "core/little_endian.h"
#include "core/qv_block.h"
#include "figures.h"
#include "tools/tool.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <sys/mman.h>
#include <unistd.h>

namespace tarvel::bench {
namespace {

namespace fs = std::filesystem;

constexpr int records = 1'000'000;
constexpr std::int64_t modelBytes = 64 * 1024;
constexpr std::int64_t unitsPerMetre = 19685;

fs::path benchFolder()
{
    return BenchFiles::instance().trackHeaderFile().parent_path();
}

const fs::path& model()
{
    return BenchFiles::instance().modelFile(modelBytes, records);
}

const QvBlockPlace& place()
{
    static const QvBlockPlace found = readQvBlock(model()).value().place;
    return found;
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

// The track's export, its first field changed on every `editEvery`-th line.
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

// A field of /proc/self/status, in bytes.
double statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) * 1024;
    return 0;
}

// Every value of 4 000 000 records changed: each line's fields are the record's own number of
// metres and three others, none of which the track holds.
void toolImportPeakMemory(benchmark::State& state)
{
    constexpr int manyRecords = 4'000'000;
    const auto& source = BenchFiles::instance().modelFile(modelBytes, manyRecords);
    const auto target = benchFolder() / "import-many.3do";
    const auto values = benchFolder() / "every-value.qv";
    if (!fs::exists(values)) {
        std::ofstream out(values, std::ios::binary);
        for (int record = 0; record < manyRecords; ++record)
            out << 90000 + record % 1000 << ".5 -91000." << record % 7 << "5 92000.25 -93000.75\n";
    }
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        // Writing 5 starts the peak anew from what the process holds now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = statusBytes("VmRSS");
        if (runTool({"import", target.string(), values.string()}) != exitDone)
            state.SkipWithError("the import was refused");
        const double beyondBlock = statusBytes("VmHWM") - before - 16.0 * manyRecords;
        state.counters["peak bytes beyond the block / record"] = beyondBlock / manyRecords;
    }
    fs::remove(target);
}

// The model file with 1 000 values changed, for diff.
const fs::path& changedModel()
{
    static const fs::path path = [] {
        const auto changed = benchFolder() / "changed.3do";
        fs::copy_file(model(), changed, fs::copy_options::overwrite_existing);
        const int descriptor = ::open(changed.c_str(), O_WRONLY);
        for (int i = 0; i < 1000; ++i) {
            std::byte value[4];
            writeInt32(value, 12345 + i);
            if (::pwrite(descriptor, value, 4,
                         place().valuesOffset() + 4 * std::int64_t{i} * 4000) != 4)
                std::abort();
        }
        ::close(descriptor);
        return changed;
    }();
    return path;
}

// Reads `size` bytes at `offset` into memory of their own, as a program that reads them once
// must: the pages are new on every read.
std::unique_ptr<char[]> readOnce(const fs::path& path, std::int64_t offset, std::size_t size)
{
    auto bytes = std::make_unique_for_overwrite<char[]>(size);
    const int descriptor = ::open(path.c_str(), O_RDONLY);
    if (::pread(descriptor, bytes.get(), size, offset) != static_cast<ssize_t>(size))
        std::abort();
    ::close(descriptor);
    benchmark::DoNotOptimize(bytes.get());
    return bytes;
}

std::vector<std::int32_t> valuesOf(const fs::path& path)
{
    const auto count = static_cast<std::size_t>(place().valueCount);
    const auto bytes = readOnce(path, place().valuesOffset(), count * 4);
    std::vector<std::int32_t> values(count);
    std::memcpy(values.data(), bytes.get(), count * 4);
    return values;
}

// The grid's column order, as positions in a record.
constexpr int columnOrder[4] = {0, 2, 1, 3};

// The shortest decimal that gives the value back: the nearest of five decimals, then of fewer
// as long as they stay within half a unit (fewer decimals can only do where more do).
char* plainShortest(char* at, std::int32_t value)
{
    const std::int64_t magnitude = std::llabs(std::int64_t{value});
    const auto nearestAt = [&](std::int64_t scale) {
        return (2 * magnitude * scale + unitsPerMetre) / (2 * unitsPerMetre);
    };
    int decimals = 5;
    std::int64_t scale = 100000;
    std::int64_t nearest = nearestAt(scale);
    for (std::int64_t fewer = 10000; decimals > 0; fewer /= 10) {
        const auto candidate = nearestAt(fewer);
        if (2 * std::llabs(candidate * unitsPerMetre - magnitude * fewer) >= fewer)
            break;
        --decimals;
        scale = fewer;
        nearest = candidate;
    }
    if (value < 0)
        *at++ = '-';
    at = std::to_chars(at, at + 8, nearest / scale).ptr;
    if (decimals > 0) {
        *at++ = '.';
        auto fraction = nearest % scale;
        for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
            at[i] = static_cast<char>('0' + fraction % 10);
        at += decimals;
    }
    return at;
}

void toolExport(benchmark::State& state, bool csv)
{
    const auto target = (benchFolder() / (csv ? "tool.csv" : "tool.qv")).string();
    std::vector<std::string> arguments{"export", model().string(), "-o", target};
    if (csv)
        arguments.push_back("--csv");
    for (auto _ : state)
        if (runTool(arguments) != exitDone)
            state.SkipWithError("the export was refused");
}

void toCharsExport(benchmark::State& state, bool csv)
{
    const auto target = benchFolder() / "plain-export";
    for (auto _ : state) {
        const auto values = valuesOf(model());
        std::string text = csv ? "Record,Start,Forward1,Back1,Forward2,Back2\r\n" : "";
        text.reserve(values.size() * 10);
        for (std::size_t r = 0; r < values.size() / 4; ++r) {
            char line[128];
            char* end = line;
            if (csv) {
                end = std::to_chars(end, end + 10, r + 1).ptr;
                *end++ = ',';
                *end++ = '0';
            }
            for (const int k : columnOrder) {
                const auto value = values[4 * r + static_cast<std::size_t>(k)];
                if (csv) {
                    *end++ = ',';
                    end = plainShortest(end, value);
                } else {
                    end = std::to_chars(end, end + 8, metresShown(value)).ptr;
                    *end++ = ' ';
                }
            }
            *end++ = '\r';
            *end++ = '\n';
            text.append(line, end);
        }
        writeAndSync(target, text, 0, O_WRONLY | O_CREAT | O_TRUNC);
    }
}

void toolImport(benchmark::State& state, int editEvery)
{
    const auto values = valuesFile(editEvery).string();
    const auto target = benchFolder() / "import.3do";
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(model(), target, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (runTool({"import", target.string(), values}) != exitDone)
            state.SkipWithError("the import was refused");
    }
}

// A field read once, from_chars on its whole part and then on its fraction: its digits as one
// whole number, the number times 10^decimals.
struct PlainField
{
    bool negative = false;
    std::int64_t digits = 0;
    std::int64_t scale = 1;
};

PlainField plainField(std::string_view field)
{
    PlainField read;
    read.negative = field.front() == '-';
    const char* at = field.data() + (read.negative || field.front() == '+' ? 1 : 0);
    const char* const end = field.data() + field.size();
    std::int64_t whole = 0;
    at = std::from_chars(at, end, whole).ptr;
    std::int64_t fraction = 0;
    if (at != end && *at == '.') {
        const char* const fractionStart = ++at;
        at = std::from_chars(at, end, fraction).ptr;
        for (auto i = fractionStart; i != at; ++i)
            read.scale *= 10;
    }
    read.digits = whole * read.scale + fraction;
    return read;
}

// The import's rule for a .qv field: the value rounded to the field's decimals, or the floor
// in whole metres that the export wrote, as a number.
bool fieldKeeps(const PlainField& field, std::int32_t value)
{
    const std::int64_t magnitude = std::llabs(std::int64_t{value});
    const std::int64_t rounded =
        (2 * magnitude * field.scale + unitsPerMetre) / (2 * unitsPerMetre);
    if (field.digits == rounded && (rounded == 0 || field.negative == (value < 0)))
        return true;
    const std::int64_t floor = metresShown(value);
    return field.digits == std::llabs(floor) * field.scale &&
           (floor == 0 || field.negative == (floor < 0));
}

void fromCharsImport(benchmark::State& state, int editEvery)
{
    const auto valuesPath = valuesFile(editEvery);
    const auto target = benchFolder() / "plain.3do";
    const auto size = static_cast<std::size_t>(fs::file_size(valuesPath));
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(model(), target, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        auto values = valuesOf(target);
        const auto text = readOnce(valuesPath, 0, size);
        std::string_view rest(text.get(), size);
        std::vector<std::pair<std::size_t, std::int32_t>> changes;
        for (std::size_t r = 0; !rest.empty(); ++r) {
            const auto end = rest.find('\n');
            auto line = rest.substr(0, end);
            rest.remove_prefix(end + 1);
            for (const int k : columnOrder) {
                const auto start = line.find_first_not_of(" \t\r");
                line.remove_prefix(start);
                const auto fieldEnd = std::min(line.find_first_of(" \t\r"), line.size());
                const auto field = line.substr(0, fieldEnd);
                line.remove_prefix(fieldEnd);
                const auto position = 4 * r + static_cast<std::size_t>(k);
                const auto read = plainField(field);
                if (fieldKeeps(read, values[position]))
                    continue;
                const double metres = static_cast<double>(read.digits) / read.scale;
                const auto units = static_cast<std::int32_t>(
                    std::nearbyint((read.negative ? -metres : metres) * unitsPerMetre));
                if (units != values[position])
                    changes.emplace_back(position, units);
            }
        }
        for (const auto& [position, units] : changes)
            values[position] = units;
        writeAndSync(target, {reinterpret_cast<const char*>(values.data()), values.size() * 4},
                     place().valuesOffset(), O_WRONLY);
    }
}

void toolDiff(benchmark::State& state)
{
    const auto changed = changedModel().string();
    for (auto _ : state)
        if (runTool({"diff", model().string(), changed}) != 1)
            state.SkipWithError("the diff found no difference");
}

// The floor of a diff: both files mapped, their values compared where the block lies, and the
// differing values counted.
void mapAndCompareBothModelFiles(benchmark::State& state)
{
    const auto mapped = [](const fs::path& path) {
        const int descriptor = ::open(path.c_str(), O_RDONLY);
        const auto size = static_cast<std::size_t>(fs::file_size(path));
        void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        ::close(descriptor);
        return std::pair(static_cast<const std::byte*>(bytes), size);
    };
    const auto count = static_cast<std::size_t>(place().valueCount);
    for (auto _ : state) {
        const auto [first, firstSize] = mapped(model());
        const auto [second, secondSize] = mapped(changedModel());
        if (first == MAP_FAILED || second == MAP_FAILED) {
            state.SkipWithError("a model file could not be mapped");
            break;
        }
        const auto* a = first + place().valuesOffset();
        const auto* b = second + place().valuesOffset();
        std::size_t differing = 0;
        for (std::size_t i = 0; i < count; ++i)
            differing += readInt32(a + 4 * i) != readInt32(b + 4 * i);
        if (differing == 0)
            state.SkipWithError("the reference found no difference");
        benchmark::DoNotOptimize(differing);
        ::munmap(const_cast<std::byte*>(first), firstSize);
        ::munmap(const_cast<std::byte*>(second), secondSize);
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
    add("tool export/1000000 records", [](benchmark::State& state) { toolExport(state, false); });
    add("to_chars export, write and sync",
        [](benchmark::State& state) { toCharsExport(state, false); });
    add("tool export --csv/1000000 records",
        [](benchmark::State& state) { toolExport(state, true); });
    add("to_chars CSV export, write and sync",
        [](benchmark::State& state) { toCharsExport(state, true); });
    add("tool import/1000000 records, 1000 fields edited",
        [](benchmark::State& state) { toolImport(state, 1000); });
    add("from_chars import, 1000 fields edited, pwrite and sync",
        [](benchmark::State& state) { fromCharsImport(state, 1000); });
    add("tool import/1000000 records, every field edited",
        [](benchmark::State& state) { toolImport(state, 1); });
    add("from_chars import, every field edited, pwrite and sync",
        [](benchmark::State& state) { fromCharsImport(state, 1); });
    add("tool diff/two 1000000-record model files", toolDiff);
    add("map and compare both model files", mapAndCompareBothModelFiles);
    benchmark::RegisterBenchmark("tool import/4000000 records, every value changed, peak memory",
                                 toolImportPeakMemory)
        ->UseRealTime()
        ->Iterations(1)
        ->Repetitions(2)
        ->Unit(benchmark::kMillisecond);
    return runWithFigures(
        argc, argv,
        {
            {"(12) tool export of 1 000 000 records / to_chars loop, write and sync", atMost(1.2),
             "tool export/1000000 records", "to_chars export, write and sync"},
            {"(12) tool export --csv / to_chars loop, write and sync", atMost(1.2),
             "tool export --csv/1000000 records", "to_chars CSV export, write and sync"},
            {"(13) tool import, 1 000 fields edited / from_chars loop, pwrite and sync",
             atMost(1.5), "tool import/1000000 records, 1000 fields edited",
             "from_chars import, 1000 fields edited, pwrite and sync"},
            {"(13) tool import, every field edited / from_chars loop, pwrite and sync", atMost(1.5),
             "tool import/1000000 records, every field edited",
             "from_chars import, every field edited, pwrite and sync"},
            {"(21) tool diff of two 1 000 000-record model files / map and compare both",
             atMost(1.5), "tool diff/two 1000000-record model files",
             "map and compare both model files"},
        },
        {
            {"(30) peak memory of an import of 4 000 000 records, every value changed, beyond "
             "the block / record",
             atMost(20), "tool import/4000000 records, every value changed, peak memory",
             "peak bytes beyond the block / record"},
        });
}
