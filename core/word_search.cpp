/*
 * Walks down from the end in runs of 32 words, then word by word through the run that held a
 * match, or through the shorter rest at the front.
 */
#include "word_search.h"

#include <cstring>

namespace tarvel {
namespace {

// Four words side by side, for the compiler's vector compares.
typedef std::uint32_t FourWords __attribute__((vector_size(16)));

FourWords fourWordsAt(const std::uint32_t* words)
{
    FourWords four;
    std::memcpy(&four, words, sizeof four);
    return four;
}

} // namespace

std::size_t lastIndexOf(const std::uint32_t* words, std::size_t before, std::uint32_t wanted)
{
    constexpr std::size_t run = 32;
    const FourWords tag = {wanted, wanted, wanted, wanted};
    std::size_t i = before;
    while (i >= run) {
        const auto* w = words + i - run;
        const auto hits = (fourWordsAt(w) == tag) | (fourWordsAt(w + 4) == tag) |
                          (fourWordsAt(w + 8) == tag) | (fourWordsAt(w + 12) == tag) |
                          (fourWordsAt(w + 16) == tag) | (fourWordsAt(w + 20) == tag) |
                          (fourWordsAt(w + 24) == tag) | (fourWordsAt(w + 28) == tag);
        std::uint64_t halves[2];
        std::memcpy(halves, &hits, sizeof halves);
        if (halves[0] | halves[1])
            break;
        i -= run;
    }
    // A run with a match is left whole below `i`: with `before` 40 and the match at 10, words 8 to
    // 39 hit, and this goes from 39 down to 10.
    while (i > 0) {
        --i;
        if (words[i] == wanted)
            return i;
    }
    return noWord;
}

} // namespace tarvel
