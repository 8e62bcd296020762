#include "nested_qv_block.h"

#include "word_search.h"

namespace tarvel {

std::optional<QvBlockPlace> nestedQvBlock(const QvBlock& block)
{
    const auto& values = block.values;
    const auto end = block.place.end();
    const std::int64_t half = block.place.valueCount / 2;
    const auto rivals = [&](const QvBlockPlace& nested) {
        return nested.valueCount > half && nested.valueCount % 4 == 0 && nested.end() <= end;
    };
    // The values are held in host order, as the tag they are compared with. A rival's tag, its
    // count and its more than `half` values lie inside the block: its tag lies in the block's
    // first half, and only there is it looked for.
    const auto* words = reinterpret_cast<const std::uint32_t*>(values.data());
    const auto tag = static_cast<std::uint32_t>(qvBlockTag);
    const std::int64_t below = std::int64_t{block.place.valueCount} - half - 2;
    for (auto i = below <= 0 ? noWord : lastIndexOf(words, static_cast<std::size_t>(below), tag);
         i != noWord; i = lastIndexOf(words, i, tag)) {
        const QvBlockPlace nested{block.place.valuesOffset() + 4 * static_cast<std::int64_t>(i),
                                  values[i + 1]};
        if (rivals(nested))
            return nested;
    }
    return std::nullopt;
}

} // namespace tarvel
