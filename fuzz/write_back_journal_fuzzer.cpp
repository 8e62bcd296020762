// Any byte image as a write-back journal found beside a model file: read as a journal only when
// it is one, whole, that a write-back could have written; and any journal a write-back writes is
// read back as written, while every shorter piece of it is refused.

#include "core/write_back_journal.h"
#include "fuzz_check.h"

#include <cstring>
#include <span>

namespace {

// A journal a write-back could write, made from the input: a block in a file, and runs of values
// inside the block.
tarvel::WriteBackJournal journalFrom(std::span<const std::byte> bytes)
{
    const auto take = [&](std::size_t count) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < count && !bytes.empty(); ++i) {
            value = value << 8 | std::uint64_t(bytes.front());
            bytes = bytes.subspan(1);
        }
        return value;
    };
    tarvel::WriteBackJournal journal;
    journal.place.tagOffset = static_cast<std::int64_t>(take(2)) + 8;
    journal.place.valueCount = static_cast<std::int32_t>(take(1));
    journal.fileSize = journal.place.end() + static_cast<std::int64_t>(take(1));
    while (!bytes.empty() && journal.place.valueCount > 0) {
        const auto first = static_cast<std::int64_t>(take(1) % journal.place.valueCount);
        const auto count =
            static_cast<std::size_t>(take(1) % (journal.place.valueCount - first)) + 1;
        tarvel::JournalRun run{journal.place.valuesOffset() + 4 * first, {}};
        for (std::size_t i = 0; i < 4 * count; ++i)
            run.bytes.push_back(static_cast<std::byte>(take(1)));
        journal.runs.push_back(std::move(run));
    }
    return journal;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span bytes(reinterpret_cast<const std::byte*>(data), size);

    // Read as it lies on disk: a journal only if writing it back gives these very bytes.
    if (const auto read = tarvel::readJournalBytes(bytes)) {
        const auto again = tarvel::journalBytes(*read);
        FUZZ_CHECK(again.size() == size && std::memcmp(again.data(), data, size) == 0);
        for (const auto& run : read->runs)
            FUZZ_CHECK(run.offset >= read->place.valuesOffset() &&
                       run.offset + static_cast<std::int64_t>(run.bytes.size()) <=
                           read->place.end());
        FUZZ_CHECK(read->place.end() <= read->fileSize);
    }

    // Written by a write-back: read back whole, and never from a piece cut short.
    const auto journal = journalFrom(bytes);
    const auto written = tarvel::journalBytes(journal);
    FUZZ_CHECK(tarvel::readJournalBytes(written) == journal);
    for (const std::size_t cut :
         {std::size_t{0}, written.size() / 2, written.size() - 8, written.size() - 1})
        FUZZ_CHECK(!tarvel::readJournalBytes(std::span(written).first(cut)));
    return 0;
}
