#pragma once

// Which records of a QV block are marked, one bit each, found from any record on in a time that
// grows with the distance to the next mark only by a word per 64 records.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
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
        const std::uint64_t before = word;
        word = marked ? word | bitOf(record) : word & ~bitOf(record);
        m_marked += std::popcount(word) - std::popcount(before);
    }
    // Records `first` to `end` (not included) marked where `isMarked(record)` holds, and only
    // there: a word at a time, for the plot's runs of a million records.
    template <class IsMarked> void setEach(int first, int end, const IsMarked& isMarked)
    {
        for (int record = first; record < end;) {
            auto& word = m_words[wordOf(record)];
            const int wordEnd = std::min(end, (record / bitsPerWord + 1) * bitsPerWord);
            std::uint64_t bits = word;
            for (; record < wordEnd; ++record)
                bits = (bits & ~bitOf(record)) |
                       (std::uint64_t{isMarked(record)} << (record % bitsPerWord));
            m_marked += std::popcount(bits) - std::popcount(word);
            word = bits;
        }
    }
    bool isMarked(int record) const;
    // The first marked record from `record` on, before `end`; `end` when there is none.
    int nextMarked(int record, int end) const;

private:
    static constexpr int bitsPerWord = 64;
    static std::size_t wordOf(int record) { return static_cast<std::size_t>(record / bitsPerWord); }
    static std::uint64_t bitOf(int record) { return std::uint64_t{1} << (record % bitsPerWord); }

    std::vector<std::uint64_t> m_words;
    // So that a search among a million records without a mark costs nothing.
    std::ptrdiff_t m_marked = 0;
};

} // namespace tarvel
