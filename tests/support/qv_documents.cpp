/*
 * Makes documents from plain values, edits them in bulk and reads the edits back in a form that
 * tests can compare.
 */
#include "qv_documents.h"

#include <algorithm>

namespace tarvel::test {

QvDocument documentOf(std::vector<std::int32_t> values, std::int32_t trackLength)
{
    // The count is taken here, before the next statement moves `values` away.
    const QvBlockPlace place{8, static_cast<std::int32_t>(values.size())};
    return QvDocument({place, std::move(values)}, trackLength);
}

void editValueCells(QvDocument& document, const ValueRows& rows)
{
    // Row index is record and array index is value column, so two rows make eight texts, passed on
    // in one setTexts call.
    std::vector<ValueText> texts;
    for (std::size_t record = 0; record < rows.size(); ++record)
        for (std::size_t column = 0; column < 4; ++column)
            texts.push_back(
                {{static_cast<int>(record), static_cast<int>(column)}, rows[record][column]});
    document.setTexts(texts);
}

std::map<ValueCell, std::string> editsOf(const QvDocument& document)
{
    std::map<ValueCell, std::string> edits;
    document.forEachEdit(
        [&](ValueCell cell, const EditText& text) { edits.emplace(cell, text.str()); });
    return edits;
}

std::size_t editCount(const HeldEdits& edits)
{
    return static_cast<std::size_t>(
        std::ranges::count_if(edits.kinds, [](EditKind kind) { return kind != EditKind::none; }));
}

} // namespace tarvel::test
