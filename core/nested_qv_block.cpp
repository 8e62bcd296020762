#include "nested_qv_block.h"

namespace tarvel {

std::optional<QvBlockPlace> nestedQvBlock(const QvBlock& block)
{
    // The words after the tag: the count, then the values. A tag in the last word has no count.
    const auto& values = block.values;
    const auto word = [&](std::size_t k) {
        return k == 0 ? block.place.valueCount : values[k - 1];
    };
    const auto end = block.place.end();
    for (std::size_t k = values.size(); k-- > 0;) {
        if (word(k) != qvBlockTag)
            continue;
        const QvBlockPlace nested{block.place.tagOffset + 4 + 4 * static_cast<std::int64_t>(k),
                                  word(k + 1)};
        if (nested.valueCount >= 0 && nested.valueCount % 4 == 0 && nested.end() <= end)
            return nested;
    }
    return std::nullopt;
}

} // namespace tarvel
