/*
 * Marks are handled a 64-bit word at a time: copying replaces a run of bits at once, and the
 * searches mask off bits on the wrong side of the start, then count zeros.
 */
#include "marked_records.h"

namespace tarvel {

void MarkedRecords::reset(int records)
{
    // Rounded up to whole words: 65 records take two.
    m_words.assign(static_cast<std::size_t>((records + bitsPerWord - 1) / bitsPerWord), 0);
    m_marked = 0;
}

void MarkedRecords::copy(const MarkedRecords& other, int first, int end)
{
    for (int record = first; record < end;) {
        const auto index = wordOf(record);
        const int wordStart = record / bitsPerWord * bitsPerWord;
        const int wordEnd = std::min(end, wordStart + bitsPerWord);
        // Records 60 up to 130 go as bits 60 to 63, 0 to 63, then 0 and 1.
        replaceBits(index, runBits(record - wordStart, wordEnd - wordStart), other.m_words[index]);
        record = wordEnd;
    }
}

int MarkedRecords::nextMarked(int record, int end) const
{
    record = std::max(record, 0);
    end = std::min(end, static_cast<int>(m_words.size()) * bitsPerWord);
    if (m_marked == 0)
        return end;
    while (record < end) {
        const std::uint64_t rest = m_words[wordOf(record)] & ~(bitOf(record) - 1);
        // The word's first mark may lie past `end`, which is then the answer.
        if (rest != 0)
            return std::min(end, static_cast<int>(wordOf(record)) * bitsPerWord +
                                     std::countr_zero(rest));
        record = (record / bitsPerWord + 1) * bitsPerWord;
    }
    return end;
}

int MarkedRecords::previousMarked(int record, int first) const
{
    first = std::max(first, 0);
    record = std::min(record, static_cast<int>(m_words.size()) * bitsPerWord);
    if (m_marked == 0)
        return first - 1;
    while (record > first) {
        const int last = record - 1;
        // The bits of the word up to `last`, included.
        const std::uint64_t upTo = bitOf(last) | (bitOf(last) - 1);
        const std::uint64_t rest = m_words[wordOf(last)] & upTo;
        // With bit 5 the highest left, 58 zeros lead and 64 - 1 - 58 gives 5; a mark before
        // `first` becomes `first - 1`.
        if (rest != 0)
            return std::max(first - 1, static_cast<int>(wordOf(last)) * bitsPerWord + bitsPerWord -
                                           1 - std::countl_zero(rest));
        record = last / bitsPerWord * bitsPerWord;
    }
    return first - 1;
}

} // namespace tarvel
