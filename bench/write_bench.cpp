// Writing back and exporting, against one plain write and fsync of the same bytes: the floor of
// the work, since both end by syncing to disk.
// (6) 2048 records with every value cell edited: the cost of converting every text.
// (10) 1 000 000 records with 1 000 cells edited: a large track after a few changes, where the
//      values nobody touched must cost no more than copying them, the lock, the read-back of
//      the values and the journal of the changed ones included.

#include "bench_files.h"
#include "core/qv_block.h"
#include "core/qv_document.h"
#include "core/qv_export.h"
#include "core/qv_write_back.h"
#include "figures.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <string>
#include <vector>

namespace tarvel::bench {
namespace {

constexpr int largeRecords = 1'000'000;

// The model file's document with `editedCells` value cells given new whole metres, spread over
// the records.
QvDocument editedDocument(const std::filesystem::path& file, int editedCells)
{
    QvDocument document(readQvBlock(file).value(), 5000);
    std::vector<ValueText> edits;
    const int records = document.recordCount();
    for (int i = 0; i < editedCells; ++i) {
        const int record = static_cast<int>(std::int64_t{i} * records / editedCells) % records;
        edits.push_back(
            {{record, i % 4}, std::to_string((recordNumber(record) * 7 + i) % 200 - 100)});
    }
    document.setTexts(edits);
    return document;
}

// The values as the document read them, so that the next write-back finds the file unchanged.
void putBackValuesAsRead(const std::filesystem::path& path, const QvDocument& document)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY);
    const auto bytes = std::as_bytes(document.values());
    if (::pwrite(descriptor, bytes.data(), bytes.size(),
                 static_cast<off_t>(document.place().valuesOffset())) !=
        static_cast<ssize_t>(bytes.size()))
        std::abort();
    ::close(descriptor);
}

void writeBack(benchmark::State& state, int records, int editedCells)
{
    const auto& path = BenchFiles::instance().modelFile(64 * 1024, records);
    const auto document = editedDocument(path, editedCells);
    const auto loadedFile = readQvBlock(path).value().file;
    for (auto _ : state) {
        if (!writeBackQvValues(path, loadedFile, document))
            state.SkipWithError("the write-back was refused");
        state.PauseTiming();
        putBackValuesAsRead(path, document);
        state.ResumeTiming();
    }
}

void plainValueWrite(benchmark::State& state, int records)
{
    const auto path = BenchFiles::instance().modelFile(64 * 1024, records).string() + ".plain";
    const std::string bytes(static_cast<std::size_t>(records) * 16, '\x01');
    for (auto _ : state)
        writeAndSync(path, bytes, 0, O_WRONLY | O_CREAT);
}

void exportFile(benchmark::State& state)
{
    const auto target = BenchFiles::instance().trackHeaderFile().parent_path() / "oval.qv";
    const auto document = editedDocument(BenchFiles::instance().modelFile(64 * 1024, 2048), 8192);
    for (auto _ : state) {
        const auto text = qvExportText(document);
        if (!text || !writeQvExport(target, text.value()))
            state.SkipWithError("the export was refused");
    }
}

void plainExportWrite(benchmark::State& state)
{
    const auto target = BenchFiles::instance().trackHeaderFile().parent_path() / "plain.qv";
    const auto document = editedDocument(BenchFiles::instance().modelFile(64 * 1024, 2048), 8192);
    const std::string text = qvExportText(document).value();
    for (auto _ : state)
        writeAndSync(target, text, 0, O_WRONLY | O_CREAT | O_TRUNC);
}

} // namespace
} // namespace tarvel::bench

int main(int argc, char* argv[])
{
    using namespace tarvel::bench;
    const auto add = [](const char* name, auto function) {
        addTimed(name, function, benchmark::kMicrosecond);
    };
    add("write-back/2048 records, every cell edited",
        [](benchmark::State& state) { writeBack(state, 2048, 8192); });
    add("write/32 KiB and sync", [](benchmark::State& state) { plainValueWrite(state, 2048); });
    add("export/2048 records, every cell edited", exportFile);
    add("write/the export text and sync", plainExportWrite);
    add("write-back/1000000 records, 1000 cells edited",
        [](benchmark::State& state) { writeBack(state, largeRecords, 1000); });
    add("write/16 MB and sync",
        [](benchmark::State& state) { plainValueWrite(state, largeRecords); });
    return runWithFigures(
        argc, argv,
        {
            {"(6) write-back of 8192 edited values / one write and sync of 32 KiB", atMost(25),
             "write-back/2048 records, every cell edited", "write/32 KiB and sync"},
            {"(6) export of 8192 edited values / one write and sync of its text", atMost(5),
             "export/2048 records, every cell edited", "write/the export text and sync"},
            {"(10) write-back of 1 000 000 records, 1 000 edited, with its lock, read-back and "
             "journal / one write and sync of 16 MB",
             atMost(3), "write-back/1000000 records, 1000 cells edited", "write/16 MB and sync"},
        });
}
