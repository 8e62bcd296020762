#pragma once

// Which records of a QV block are marked, one bit each, found from any record on in a time that
// grows with the distance to the next mark only by a word per 64 records. The count of marks is
// kept as they change, so that asking it costs nothing at a million records.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tarvel {

class MarkedRecords
{
public:
    // Unmarked, all of them.
    void reset(int records);
    void set(int record, bool marked)
    {
        auto& word = m_words[wordOf(record)];
        const bool before = (word & bitOf(record)) != 0;
        word = marked ? word | bitOf(record) : word & ~bitOf(record);
        m_marked += std::ptrdiff_t{marked} - std::ptrdiff_t{before};
    }
    // The `count` records from `first` on, which lie within one word of 64 (first / 64 ==
    // (first + count - 1) / 64), marked where bit r of `bits` is set for record first + r.
    void markRun(int first, int count, std::uint64_t bits)
    {
        const int from = first % bitsPerWord;
        replaceBits(wordOf(first), runBits(from, from + count), bits << from);
    }
    // Records `first` to `end` (not included) marked as they are in `other`, which marks as many.
    void copy(const MarkedRecords& other, int first, int end);

    bool isMarked(int record) const { return (m_words[wordOf(record)] & bitOf(record)) != 0; }
    // The first marked record from `record` on, before `end`; `end` when there is none.
    int nextMarked(int record, int end) const;
    // The last marked record before `record`, from `first` on; `first - 1` when there is none.
    int previousMarked(int record, int first) const;
    std::ptrdiff_t markedCount() const { return m_marked; }

private:
    template <std::size_t count, class IsMarked>
    friend void markEach(std::array<MarkedRecords, count>& marks, int first, int end,
                         const IsMarked& isMarked);

    static constexpr int bitsPerWord = 64;
    static std::size_t wordOf(int record) { return static_cast<std::size_t>(record / bitsPerWord); }
    static std::uint64_t bitOf(int record) { return std::uint64_t{1} << (record % bitsPerWord); }
    // The bits `inRun` of word `index` made `bits`, the count kept.
    void replaceBits(std::size_t index, std::uint64_t inRun, std::uint64_t bits)
    {
        auto& word = m_words[index];
        const std::uint64_t replaced = (word & ~inRun) | (bits & inRun);
        m_marked += std::popcount(replaced) - std::popcount(word);
        word = replaced;
    }
    // Bits `from` to `to` (not included) of a word; 0 <= from < to <= 64.
    static std::uint64_t runBits(int from, int to)
    {
        const std::uint64_t upTo =
            to == bitsPerWord ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
        return upTo & ~((std::uint64_t{1} << from) - 1);
    }

    std::vector<std::uint64_t> m_words;
    std::ptrdiff_t m_marked = 0;
};

// Records `first` to `end` (not included) of each of `marks`, which mark as many records, marked
// where `isMarked(record, index)` holds for its index, and only there: a word of each at a time,
// so that a record's values are read together, for runs of a million records.
template <std::size_t count, class IsMarked>
void markEach(std::array<MarkedRecords, count>& marks, int first, int end, const IsMarked& isMarked)
{
    constexpr int bitsPerWord = MarkedRecords::bitsPerWord;
    for (int record = first; record < end;) {
        const auto index = MarkedRecords::wordOf(record);
        const int wordStart = record / bitsPerWord * bitsPerWord;
        const int from = record - wordStart;
        const int to = std::min(end - wordStart, bitsPerWord);
        // The bits of the run, built afresh; the words' others kept.
        std::array<std::uint64_t, count> runs{};
        // Version 14 of clang-format breaks a template lambda called in place over two lines.
        // clang-format off
        for (int bit = from; bit < to; ++bit)
            [&]<std::size_t... k>(std::index_sequence<k...>) {
                ((runs[k] |= std::uint64_t{isMarked(wordStart + bit, k)} << bit), ...);
            }(std::make_index_sequence<count>{});
        // clang-format on
        const std::uint64_t inRun = MarkedRecords::runBits(from, to);
        for (std::size_t k = 0; k < count; ++k)
            marks[k].replaceBits(index, inRun, runs[k]);
        record = wordStart + to;
    }
}

} // namespace tarvel
