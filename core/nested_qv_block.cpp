#include "nested_qv_block.h"

#include "word_search.h"

namespace tarvel {

std::optional<QvBlockPlace> nestedQvBlock(const QvBlock& block)
{
    // The words after the tag: the count, then the values. A tag in the last word has no count.
    const auto& values = block.values;
    const auto end = block.place.end();
    const auto fits = [end](const QvBlockPlace& nested) {
        return nested.valueCount >= 0 && nested.valueCount % 4 == 0 && nested.end() <= end;
    };
    // The values are held in host order, as the tag they are compared with.
    const auto* words = reinterpret_cast<const std::uint32_t*>(values.data());
    const auto tag = static_cast<std::uint32_t>(qvBlockTag);
    // A tag among the values, its count the value after it.
    for (auto i = values.empty() ? noWord : lastIndexOf(words, values.size() - 1, tag); i != noWord;
         i = lastIndexOf(words, i, tag)) {
        const QvBlockPlace nested{block.place.valuesOffset() + 4 * static_cast<std::int64_t>(i),
                                  values[i + 1]};
        if (fits(nested))
            return nested;
    }
    // The count itself read as a tag, the first value as its count.
    if (block.place.valueCount == qvBlockTag && !values.empty()) {
        const QvBlockPlace nested{block.place.tagOffset + 4, values[0]};
        if (fits(nested))
            return nested;
    }
    return std::nullopt;
}

} // namespace tarvel
