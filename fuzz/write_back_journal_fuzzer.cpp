// Any byte image as a write-back journal: read as a journal only when it is one, whole, that a
// write-back could have written; and whatever a journal found beside a model file holds, its
// recovery writes only inside the block, and only old values over the new values it proved.

#include "core/cut_short_write_back.h"
#include "core/journal_places.h"
#include "core/little_endian.h"
#include "core/write_back_journal.h"
#include "fuzz_check.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tarvel::QvBlockPlace;

constexpr QvBlockPlace place{20, 8};

class Input
{
public:
    explicit Input(std::span<const std::byte> bytes) : m_bytes(bytes) {}
    std::uint8_t take()
    {
        if (m_bytes.empty())
            return 0;
        const auto value = std::to_integer<std::uint8_t>(m_bytes.front());
        m_bytes = m_bytes.subspan(1);
        return value;
    }
    bool empty() const { return m_bytes.empty(); }

private:
    std::span<const std::byte> m_bytes;
};

std::vector<std::byte> readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

void writeAll(const fs::path& path, std::span<const std::byte> bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

const fs::path& folder()
{
    static const fs::path made = [] {
        std::string name = (fs::temp_directory_path() / "tarvel-fuzz-XXXXXX").string();
        FUZZ_CHECK(::mkdtemp(name.data()));
        ::setenv("XDG_STATE_HOME", name.c_str(), 1);
        return fs::path(name);
    }();
    return made;
}

// Small values, so that the input's values meet the journal's often.
std::int32_t smallValue(Input& input)
{
    return input.take() % 4;
}

// A model file of eight values and a journal of it, both made from the input: a journal as a
// write-back writes one, then perhaps changed in one of its fields, or the input itself.
void checkRecovery(std::span<const std::byte> bytes)
{
    Input input(bytes);
    const auto model = folder() / "oval.3do";
    std::vector<std::byte> file(place.end());
    std::memcpy(file.data(), "4OD3", 4);
    std::memset(file.data() + 8, 0xAB, 12);
    tarvel::writeInt32(file.data() + 20, 16);
    tarvel::writeInt32(file.data() + 24, 8);
    for (int value = 0; value < 8; ++value)
        tarvel::writeInt32(file.data() + 28 + 4 * value, smallValue(input));
    writeAll(model, file);
    struct stat status
    {
    };
    FUZZ_CHECK(::stat(model.c_str(), &status) == 0);

    tarvel::JournalHead head{
        {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
        static_cast<std::int64_t>(file.size()),
        place};
    const auto change = input.take() % 8;
    if (change == 1)
        head.fileSize += 4;
    if (change == 2)
        head.place.tagOffset -= 4;
    if (change == 3)
        head.file.inode += 1;
    // Runs as a write-back writes them: apart, inside the block, each value changed; the values
    // small, so that the file's values meet the journal's old and new ones often.
    std::vector<std::uint32_t> firsts;
    std::vector<std::vector<std::byte>> values;
    std::uint32_t next = 0;
    while (!input.empty() && next < 8) {
        firsts.push_back(next + input.take() % 3);
        if (firsts.back() >= 8) {
            firsts.pop_back();
            break;
        }
        const std::uint32_t count =
            std::min<std::uint32_t>(1 + input.take() % 3, 8 - firsts.back());
        values.emplace_back(4 * count);
        values.emplace_back(4 * count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto before = smallValue(input);
            tarvel::writeInt32(values[values.size() - 2].data() + 4 * i, before);
            tarvel::writeInt32(values.back().data() + 4 * i, (before + 1 + input.take() % 3) % 4);
        }
        next = firsts.back() + count + 1;
    }
    std::vector<tarvel::JournalRun> runs;
    for (std::size_t run = 0; run < firsts.size(); ++run)
        runs.push_back({firsts[run], values[2 * run], values[2 * run + 1]});
    const auto journalBytes =
        change == 4 ? std::vector(bytes.begin(), bytes.end()) : tarvel::journalBytes(head, runs);
    const auto journalPath = tarvel::journalPathOf(fs::canonical(model));
    writeAll(journalPath, journalBytes);

    const auto recovered = tarvel::recoverCutShortWriteBack(model);
    const auto after = readAll(model);
    FUZZ_CHECK(after.size() == file.size());
    if (!recovered)
        FUZZ_CHECK(after == file);
    // Outside the block's values: never a byte.
    FUZZ_CHECK(std::memcmp(after.data(), file.data(), 28) == 0);
    // Inside: a value changes only from a new value the journal holds to its old one.
    const auto journal = tarvel::readJournalBytes(journalBytes);
    for (std::size_t value = 0; value < 8; ++value) {
        const auto* was = file.data() + 28 + 4 * value;
        const auto* is = after.data() + 28 + 4 * value;
        if (std::memcmp(was, is, 4) == 0)
            continue;
        FUZZ_CHECK(journal);
        bool proved = false;
        for (const auto& run : journal->runs)
            if (value >= run.firstValue && value < run.firstValue + run.count()) {
                const auto at = 4 * (value - run.firstValue);
                proved = std::memcmp(was, run.after.data() + at, 4) == 0 &&
                         std::memcmp(is, run.before.data() + at, 4) == 0;
            }
        FUZZ_CHECK(proved);
    }
    fs::remove(journalPath);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span bytes(reinterpret_cast<const std::byte*>(data), size);

    // Read as it lies on disk: a journal only if writing it back gives these very bytes.
    if (const auto read = tarvel::readJournalBytes(bytes)) {
        const auto again = tarvel::journalBytes(read->head, read->runs);
        FUZZ_CHECK(again.size() == size && std::memcmp(again.data(), data, size) == 0);
        for (const auto& run : read->runs)
            FUZZ_CHECK(run.firstValue + std::int64_t{run.count()} <= read->head.place.valueCount);
        FUZZ_CHECK(read->head.place.end() <= read->head.fileSize);
        FUZZ_CHECK(static_cast<std::int64_t>(size) <= tarvel::largestJournalSize(read->head.place));
    }
    checkRecovery(bytes);
    return 0;
}
