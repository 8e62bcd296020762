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
    void set(int record, bool marked);
    bool isMarked(int record) const;
    // The first marked record from `record` on, before `end`; `end` when there is none.
    int nextMarked(int record, int end) const;

private:
    std::vector<std::uint64_t> m_words;
};

} // namespace tarvel
