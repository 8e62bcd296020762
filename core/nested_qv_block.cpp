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
    // The values are held in host order, as the tag they are compared with. A tag in the last
    // value has no count.
    const auto* words = reinterpret_cast<const std::uint32_t*>(values.data());
    const auto tag = static_cast<std::uint32_t>(qvBlockTag);
    for (auto i = values.empty() ? noWord : lastIndexOf(words, values.size() - 1, tag); i != noWord;
         i = lastIndexOf(words, i, tag)) {
        const QvBlockPlace nested{block.place.valuesOffset() + 4 * static_cast<std::int64_t>(i),
                                  values[i + 1]};
        if (rivals(nested))
            return nested;
    }
    return std::nullopt;
}

} // namespace tarvel
