/*
 * Finds the runs of values in which two images of a block differ, lays them out as a journal and
 * reads such a journal back. writeJournal sends head and runs through PieceWriter, which sums the
 * bytes and cuts them into pieces for the sink; readJournalBytes checks that sum before it takes
 * the fields apart. Writer and reader share offsets and Checksum, so a change to one side needs
 * the same change on the other. Runs are views, so the bytes they were made from must outlive
 * them.
 */
#include "write_back_journal.h"

#include "little_endian.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tarvel {
namespace {

constexpr char journalTag[8] = {'T', 'R', 'V', 'L', 'J', 'R', 'N', '2'};
// The tag and five fields of eight bytes; the last field holds the value count in its low half and
// zero in its high half.
constexpr std::size_t headSize = 48;
constexpr std::size_t runHeadSize = 8;
constexpr std::size_t checksumSize = 8;
// The journal goes to its sink in pieces of this size.
constexpr std::size_t pieceSize = std::size_t{1} << 20;

void putUint64(std::byte* out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::byte>(value >> (8 * i));
}

std::uint64_t uint64At(const std::byte* bytes)
{
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | std::uint64_t(bytes[i]);
    return value;
}

std::uint32_t uint32At(const std::byte* bytes)
{
    return static_cast<std::uint32_t>(readInt32(bytes));
}

// Tells a damaged journal, or a file that only begins like one, from a whole one; eight bytes a
// step, taken as they come, so that it can be reckoned over a journal written in pieces.
class Checksum
{
public:
    // Bytes short of a whole word wait in m_word for the next call, so the sum does not depend on
    // how the input was split: 5 bytes and then 3 mix the same word as 8 at once.
    void add(std::span<const std::byte> bytes)
    {
        m_length += bytes.size();
        while (!bytes.empty()) {
            const auto taken = std::min(bytes.size(), m_word.size() - m_held);
            std::copy_n(bytes.begin(), taken, m_word.begin() + static_cast<std::ptrdiff_t>(m_held));
            bytes = bytes.subspan(taken);
            m_held += taken;
            if (m_held == m_word.size()) {
                mix(uint64At(m_word.data()));
                m_held = 0;
            }
        }
    }

    // Ends the sum and changes the state, so it may be called once, after the last add. The open
    // word is filled with zeros, and the length is mixed in to tell real zero bytes at the end
    // from that filling.
    std::uint64_t value()
    {
        std::fill(m_word.begin() + static_cast<std::ptrdiff_t>(m_held), m_word.end(), std::byte{});
        mix(uint64At(m_word.data()));
        mix(m_length);
        return m_sum;
    }

private:
    void mix(std::uint64_t word)
    {
        constexpr std::uint64_t prime = 0x100000001b3;
        // Multiplying carries a difference towards the high bits only; the old sum's upper half,
        // shifted down, brings it back to the low ones.
        m_sum = ((m_sum ^ word) * prime) ^ (m_sum >> 32);
    }

    std::uint64_t m_sum = 0xcbf29ce484222325;
    std::uint64_t m_length = 0;
    std::array<std::byte, 8> m_word{};
    std::size_t m_held = 0;
};

// Gathers the journal into pieces for the sink, and its checksum on the way.
class PieceWriter
{
public:
    explicit PieceWriter(const JournalSink& put) : m_put(put) { m_piece.reserve(pieceSize); }

    void add(std::span<const std::byte> bytes)
    {
        m_checksum.add(bytes);
        // A full piece is flushed at once, so there is room at each step and the loop moves on.
        // After a failure the remaining bytes are dropped.
        while (!m_error && !bytes.empty()) {
            const auto taken = std::min(bytes.size(), pieceSize - m_piece.size());
            m_piece.insert(m_piece.end(), bytes.begin(),
                           bytes.begin() + static_cast<std::ptrdiff_t>(taken));
            bytes = bytes.subspan(taken);
            if (m_piece.size() == pieceSize)
                flush();
        }
    }

    // The checksum of everything added, then the last piece.
    std::error_code finish()
    {
        // The sum is taken before its own bytes join the piece, since the reader sums what lies
        // before them. The last piece may so exceed pieceSize by up to seven bytes.
        std::array<std::byte, checksumSize> checksum{};
        putUint64(checksum.data(), m_checksum.value());
        m_piece.insert(m_piece.end(), checksum.begin(), checksum.end());
        flush();
        return m_error;
    }

private:
    void flush()
    {
        // The first error is kept, and the sink is not called again after it.
        if (!m_error)
            m_error = m_put(m_piece);
        m_piece.clear();
    }

    const JournalSink& m_put;
    std::vector<std::byte> m_piece;
    Checksum m_checksum;
    std::error_code m_error;
};

bool sameValue(std::span<const std::byte> before, std::span<const std::byte> after,
               std::size_t value)
{
    return std::memcmp(before.data() + 4 * value, after.data() + 4 * value, 4) == 0;
}

} // namespace

bool JournalRun::operator==(const JournalRun& other) const
{
    return firstValue == other.firstValue && std::ranges::equal(before, other.before) &&
           std::ranges::equal(after, other.after);
}

// Three values show the bound: one run of three takes 8 + 24 bytes, two runs of one with a gap
// between take 16 + 16, both 32. The count is widened before it is multiplied, so a large block
// does not overflow.
std::int64_t largestJournalSize(const QvBlockPlace& place)
{
    // A run of k values takes 8 + 8k bytes, and the runs of n values are apart: 8 + 8n at most.
    return static_cast<std::int64_t>(headSize + checksumSize) +
           2 * (qvBlockHeadSize + 4 * std::int64_t{place.valueCount});
}

std::vector<JournalRun> changedRuns(std::span<const std::byte> before,
                                    std::span<const std::byte> after)
{
    const std::size_t values = std::min(before.size(), after.size()) / 4;
    // A few edits in a large block: most of it is passed over a stretch at a time.
    constexpr std::size_t stretch = 1024;
    std::vector<JournalRun> runs;
    std::size_t value = 0;
    while (value < values) {
        const std::size_t count = std::min(stretch, values - value);
        if (std::memcmp(before.data() + 4 * value, after.data() + 4 * value, 4 * count) == 0) {
            value += count;
            continue;
        }
        // This needs no bound: the stretch just compared differs, so a differing value lies ahead
        // within it.
        while (sameValue(before, after, value))
            ++value;
        const std::size_t first = value;
        // A run may go on past the stretch and ends at an equal value or the block's end, so two
        // runs have at least one unchanged value between them. readJournalBytes relies on this.
        while (value < values && !sameValue(before, after, value))
            ++value;
        runs.push_back({static_cast<std::uint32_t>(first),
                        before.subspan(4 * first, 4 * (value - first)),
                        after.subspan(4 * first, 4 * (value - first))});
    }
    return runs;
}

std::error_code writeJournal(const JournalHead& head, std::span<const JournalRun> runs,
                             const JournalSink& put)
{
    PieceWriter out(put);
    std::array<std::byte, headSize> top{};
    std::copy_n(reinterpret_cast<const std::byte*>(journalTag), sizeof journalTag, top.begin());
    putUint64(top.data() + 8, head.file.device);
    putUint64(top.data() + 16, head.file.inode);
    putUint64(top.data() + 24, static_cast<std::uint64_t>(head.fileSize));
    putUint64(top.data() + 32, static_cast<std::uint64_t>(head.place.tagOffset));
    // The cast to 32 bits keeps the upper four bytes zero, which the reader requires at offset 44.
    putUint64(top.data() + 40, static_cast<std::uint32_t>(head.place.valueCount));
    out.add(top);
    for (const auto& run : runs) {
        std::array<std::byte, runHeadSize> runHead{};
        writeInt32(runHead.data(), static_cast<std::int32_t>(run.firstValue));
        writeInt32(runHead.data() + 4, static_cast<std::int32_t>(run.count()));
        out.add(runHead);
        out.add(run.before);
        out.add(run.after);
    }
    return out.finish();
}

std::vector<std::byte> journalBytes(const JournalHead& head, std::span<const JournalRun> runs)
{
    std::vector<std::byte> bytes;
    (void)writeJournal(head, runs, [&](std::span<const std::byte> piece) {
        bytes.insert(bytes.end(), piece.begin(), piece.end());
        return std::error_code{};
    });
    return bytes;
}

std::optional<WriteBackJournal> readJournalBytes(std::span<const std::byte> bytes)
{
    if (bytes.size() < headSize + checksumSize ||
        std::memcmp(bytes.data(), journalTag, sizeof journalTag) != 0)
        return std::nullopt;
    // The checksum lies just behind the body, so body.data() + body.size() below still points into
    // `bytes`.
    const auto body = bytes.first(bytes.size() - checksumSize);
    Checksum checksum;
    checksum.add(body);
    if (checksum.value() != uint64At(body.data() + body.size()))
        return std::nullopt;

    WriteBackJournal journal;
    auto& head = journal.head;
    head.file = {uint64At(body.data() + 8), uint64At(body.data() + 16)};
    head.fileSize = static_cast<std::int64_t>(uint64At(body.data() + 24));
    head.place.tagOffset = static_cast<std::int64_t>(uint64At(body.data() + 32));
    head.place.valueCount = readInt32(body.data() + 40);
    if (readInt32(body.data() + 44) != 0 || head.place.valueCount < 0 ||
        head.place.tagOffset < modelHeaderSize || head.fileSize < 0 ||
        head.place.end() > head.fileSize)
        return std::nullopt;
    const auto values = static_cast<std::uint64_t>(head.place.valueCount);
    std::uint64_t nextFree = 0; // the first value a run may start at
    std::size_t at = headSize;
    while (at < body.size()) {
        if (body.size() - at < runHeadSize)
            return std::nullopt;
        // Held in 64 bits, so that first + count cannot wrap round and slip under the bound.
        const std::uint64_t first = uint32At(body.data() + at);
        const std::uint64_t count = uint32At(body.data() + at + 4);
        at += runHeadSize;
        // The room left is divided rather than the count multiplied; each value takes eight bytes,
        // four before and four after. This check must come before the subspans, which do not check
        // their own bounds.
        if (count == 0 || first < nextFree || first + count > values ||
            (body.size() - at) / 8 < count)
            return std::nullopt;
        const auto before = body.subspan(at, 4 * count);
        const auto after = body.subspan(at + 4 * count, 4 * count);
        // changedRuns leaves unchanged values out of its runs, so one found here means the bytes
        // were not laid out from such runs.
        for (std::size_t value = 0; value < count; ++value)
            if (sameValue(before, after, value))
                return std::nullopt;
        journal.runs.push_back({static_cast<std::uint32_t>(first), before, after});
        at += 8 * count;
        // The value behind a run is unchanged, or it would belong to the run: after first = 3 and
        // count = 2 the next run starts at 6 or later.
        nextFree = first + count + 1;
    }
    return journal;
}

} // namespace tarvel
