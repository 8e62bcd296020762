/*
 * Keeps one bit per record in 64-bit words; reset must size them before set or isMarked, which
 * index without a bounds check.
 */
#include "marked_records.h"

#include <algorithm>
#include <bit>

namespace tarvel {
namespace {

constexpr int bitsPerWord = 64;

std::size_t wordOf(int record)
{
    return static_cast<std::size_t>(record / bitsPerWord);
}

std::uint64_t bitOf(int record)
{
    return std::uint64_t{1} << (record % bitsPerWord);
}

} // namespace

void MarkedRecords::reset(int records)
{
    // Rounded up, so 65 records take two words.
    m_words.assign(static_cast<std::size_t>((records + bitsPerWord - 1) / bitsPerWord), 0);
}

void MarkedRecords::set(int record, bool marked)
{
    auto& word = m_words[wordOf(record)];
    word = marked ? word | bitOf(record) : word & ~bitOf(record);
}

bool MarkedRecords::isMarked(int record) const
{
    return (m_words[wordOf(record)] & bitOf(record)) != 0;
}

int MarkedRecords::nextMarked(int record, int end) const
{
    record = std::max(record, 0);
    end = std::min(end, static_cast<int>(m_words.size()) * bitsPerWord);
    while (record < end) {
        // Drops marks before `record`: for 70, bits 0 to 5 of word 1.
        const std::uint64_t rest = m_words[wordOf(record)] & ~(bitOf(record) - 1);
        // The lowest mark left may lie at or past `end`, hence the min.
        if (rest != 0)
            return std::min(end, static_cast<int>(wordOf(record)) * bitsPerWord +
                                     std::countr_zero(rest));
        // On to the next word's first record, as from 70 to 128.
        record = (record / bitsPerWord + 1) * bitsPerWord;
    }
    return end;
}

} // namespace tarvel
