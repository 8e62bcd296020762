/*
 * Turns the bytes a write-back replaces into a journal image and back. `changedRuns` cuts them out
 * of the block, `journalBytes` lays them out behind a fixed head and closes with a checksum, and
 * `readJournalBytes` checks an image before it hands out a journal. Writer and reader share the
 * positions of the fields, so a change in one needs the same change in the other. All of it works
 * in memory and leaves the files to the caller.
 */
#include "write_back_journal.h"

#include "little_endian.h"

#include <algorithm>
#include <cstring>

namespace tarvel {
namespace {

constexpr char journalTag[8] = {'T', 'R', 'V', 'L', 'J', 'R', 'N', 'L'};
// The tag and four fields of 8 bytes, 8 + 4 × 8 = 40; the value count shares its field with the 4
// bytes of zero.
constexpr std::size_t headSize = 40;
constexpr std::size_t runHeadSize = 16;
constexpr std::size_t checksumSize = 8;

void putUint64(std::vector<std::byte>& out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::byte>(value >> (8 * i)));
}

std::uint64_t uint64At(const std::byte* bytes)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | std::uint64_t(bytes[i]);
    return value;
}

// Tells a journal cut short while it was written (a short tail, zeros where a crash left the
// blocks unwritten) from a whole one; eight bytes a step, so that a journal of a whole block of
// values costs little beside writing it.
std::uint64_t checksumOf(std::span<const std::byte> bytes)
{
    constexpr std::uint64_t prime = 0x100000001b3;
    std::uint64_t sum = 0xcbf29ce484222325 ^ bytes.size();
    std::size_t at = 0;
    // The product carries a change only towards the high bits; the shifted sum brings it back to
    // the low half.
    for (; at + 8 <= bytes.size(); at += 8)
        sum = ((sum ^ uint64At(bytes.data() + at)) * prime) ^ (sum >> 32);
    // The 0 to 7 bytes left over are filled up with zeros; the size mixed into the first sum tells
    // such a tail from one that really ends in zeros.
    std::byte last[8]{};
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), last);
    sum = ((sum ^ uint64At(last)) * prime) ^ (sum >> 32);
    return sum;
}

} // namespace

std::filesystem::path journalPathOf(const std::filesystem::path& modelFile)
{
    auto journal = modelFile;
    journal += journalSuffix;
    return journal;
}

std::vector<JournalRun> changedRuns(std::int64_t offset, std::span<const std::byte> before,
                                    std::span<const std::byte> after)
{
    // Whole values that both sides have; the rest of a longer side is not compared.
    const std::size_t values = std::min(before.size(), after.size()) / 4;
    const auto same = [&](std::size_t first, std::size_t count) {
        return std::memcmp(before.data() + 4 * first, after.data() + 4 * first, 4 * count) == 0;
    };
    const auto sameValue = [&](std::size_t value) {
        std::uint32_t was = 0;
        std::uint32_t is = 0;
        std::memcpy(&was, before.data() + 4 * value, 4);
        std::memcpy(&is, after.data() + 4 * value, 4);
        return was == is;
    };
    // A few edits in a large block: most of it is passed over a stretch at a time.
    constexpr std::size_t stretch = 1024;
    std::vector<JournalRun> runs;
    std::size_t value = 0;
    while (value < values) {
        const std::size_t count = std::min(stretch, values - value);
        if (same(value, count)) {
            value += count;
            continue;
        }
        // Needs no bound: the stretch is known to hold a difference, so this stops inside it.
        while (sameValue(value))
            ++value;
        const std::size_t first = value;
        // The run may go on past the stretch. With `offset` 100 and values 2 and 3 changed, it
        // starts at 108 and holds 8 bytes.
        while (value < values && !sameValue(value))
            ++value;
        const auto bytes = before.subspan(4 * first, 4 * (value - first));
        runs.push_back(
            {offset + static_cast<std::int64_t>(4 * first), {bytes.begin(), bytes.end()}});
    }
    return runs;
}

std::vector<std::byte> journalBytes(const WriteBackJournal& journal)
{
    std::size_t size = headSize + checksumSize;
    for (const auto& run : journal.runs)
        size += runHeadSize + run.bytes.size();
    std::vector<std::byte> out;
    out.reserve(size);
    for (const char c : journalTag)
        out.push_back(static_cast<std::byte>(c));
    putUint64(out, static_cast<std::uint64_t>(journal.fileSize));
    putUint64(out, static_cast<std::uint64_t>(journal.place.tagOffset));
    // Widened as unsigned, so that the upper 4 bytes, which the reader requires to be zero, are
    // zero for any count.
    putUint64(out, static_cast<std::uint32_t>(journal.place.valueCount));
    putUint64(out, journal.runs.size());
    for (const auto& run : journal.runs) {
        putUint64(out, static_cast<std::uint64_t>(run.offset));
        putUint64(out, run.bytes.size());
        out.insert(out.end(), run.bytes.begin(), run.bytes.end());
    }
    putUint64(out, checksumOf(out));
    return out;
}

std::optional<WriteBackJournal> readJournalBytes(std::span<const std::byte> bytes)
{
    // The size is tested first, which puts the tag and the fixed fields of the head within reach.
    if (bytes.size() < headSize + checksumSize ||
        std::memcmp(bytes.data(), journalTag, sizeof journalTag) != 0)
        return std::nullopt;
    const auto body = bytes.first(bytes.size() - checksumSize);
    if (checksumOf(body) != uint64At(body.data() + body.size()))
        return std::nullopt;

    WriteBackJournal journal;
    journal.fileSize = static_cast<std::int64_t>(uint64At(body.data() + 8));
    journal.place.tagOffset = static_cast<std::int64_t>(uint64At(body.data() + 16));
    journal.place.valueCount = readInt32(body.data() + 24);
    if (readInt32(body.data() + 28) != 0 || journal.place.valueCount < 0 ||
        journal.place.tagOffset < 0 || journal.place.end() > journal.fileSize)
        return std::nullopt;
    // Not used to reserve memory: a count too high for the body ends at the first run head that
    // does not fit.
    const std::uint64_t runs = uint64At(body.data() + 32);
    std::size_t at = headSize;
    for (std::uint64_t run = 0; run < runs; ++run) {
        if (body.size() - at < runHeadSize)
            return std::nullopt;
        const auto offset = static_cast<std::int64_t>(uint64At(body.data() + at));
        const std::uint64_t length = uint64At(body.data() + at + 8);
        at += runHeadSize;
        // The offset is held between the block's two ends before the subtraction, so the
        // difference is not negative when it is compared as unsigned.
        if (length > body.size() - at || offset < journal.place.valuesOffset() ||
            offset > journal.place.end() ||
            static_cast<std::uint64_t>(journal.place.end() - offset) < length)
            return std::nullopt;
        const auto held = body.subspan(at, static_cast<std::size_t>(length));
        journal.runs.push_back({offset, {held.begin(), held.end()}});
        at += static_cast<std::size_t>(length);
    }
    if (at != body.size())
        return std::nullopt;
    return journal;
}

} // namespace tarvel
