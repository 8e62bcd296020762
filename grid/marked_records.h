#pragma once

// Which records of a QV block are marked, one bit each, found from any record on in a time that
// grows with the distance to the next mark only by a word per 64 records.

#include <cstdint>
#include <vector>

namespace tarvel {

class MarkedRecords
{
public:
    // Unmarked, all of them.
    void reset(int records);
    // Inline: the plot marks every value of a run it reads, a million at a time.
    void set(int record, bool marked)
    {
        auto& word = m_words[wordOf(record)];
        word = marked ? word | bitOf(record) : word & ~bitOf(record);
    }
    bool isMarked(int record) const;
    // The first marked record from `record` on, before `end`; `end` when there is none.
    int nextMarked(int record, int end) const;

private:
    static constexpr int bitsPerWord = 64;
    static std::size_t wordOf(int record) { return static_cast<std::size_t>(record / bitsPerWord); }
    static std::uint64_t bitOf(int record) { return std::uint64_t{1} << (record % bitsPerWord); }

    std::vector<std::uint64_t> m_words;
};

} // namespace tarvel
