#include "qv_document.h"

#include "display_rule.h"
#include "failures.h"
#include "number_text.h"
#include "qv_record.h"
#include "store_rule.h"

#include <algorithm>
#include <optional>

namespace tarvel {
namespace {

CellRange including(const CellRange& range, GridCell cell)
{
    if (range.isEmpty())
        return {cell.row, cell.row, cell.column, cell.column};
    return {std::min(range.startRow, cell.row), std::max(range.endRow, cell.row),
            std::min(range.startColumn, cell.column), std::max(range.endColumn, cell.column)};
}

} // namespace

QvDocument::QvDocument(QvBlock block, std::int32_t trackLength)
{
    load(std::move(block), trackLength);
}

void QvDocument::load(QvBlock block, std::int32_t trackLength)
{
    m_place = block.place;
    m_values = std::move(block.values);
    m_startStep = tarvel::startStep(trackLength, m_place.valueCount);
    m_edits.erase(m_edits.lower_bound({1, 0}), m_edits.end());
}

std::string QvDocument::text(GridCell cell) const
{
    if (const auto* text = edit(cell))
        return *text;
    return shownText(cell);
}

const std::string* QvDocument::edit(GridCell cell) const
{
    const auto edit = m_edits.find(cell);
    return edit != m_edits.end() ? &edit->second : nullptr;
}

std::string QvDocument::shownText(GridCell cell) const
{
    const auto column = static_cast<std::size_t>(cell.column);
    if (cell.row == 0)
        return std::string(gridColumnHeaders[column]);
    if (cell.column == 0)
        return std::to_string(cell.row);
    if (cell.column == 1)
        return numberText(std::int64_t{cell.row - 1} * m_startStep);
    return std::to_string(metresShown(value(cell)));
}

std::size_t QvDocument::valuePosition(GridCell cell)
{
    return static_cast<std::size_t>(cell.row - 1) * valuesPerRecord +
           static_cast<std::size_t>(*valueIndexOfColumn(cell.column));
}

CellRange QvDocument::setTexts(std::span<const CellText> texts)
{
    // Every text that may become an edit is copied into an edit of its own first, which is where
    // memory can run out; taking them in afterwards allocates nothing.
    std::vector<std::optional<Edits::node_type>> newEdits;
    newEdits.reserve(texts.size());
    for (const auto& [cell, text] : texts) {
        if (text == shownText(cell)) {
            newEdits.emplace_back();
            continue;
        }
        Edits one;
        one.emplace(cell, text);
        newEdits.push_back(one.extract(one.begin()));
    }

    CellRange changed;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& [cell, text] = texts[i];
        const auto before = m_edits.find(cell);
        if (before != m_edits.end() && before->second == text)
            continue;
        if (!newEdits[i]) {
            if (before == m_edits.end())
                continue;
            m_edits.erase(before);
        } else if (before != m_edits.end()) {
            before->second.swap(newEdits[i]->mapped());
        } else {
            m_edits.insert(std::move(*newEdits[i]));
        }
        changed = including(changed, cell);
    }
    return changed;
}

Outcome<std::vector<std::int32_t>> QvDocument::storedValues() const
{
    std::vector<std::int32_t> values(m_values);
    // The first cell refused in the order the write-back walks them: record by record, each in
    // file order.
    std::optional<std::pair<int, int>> firstRefused;
    for (const auto& [cell, text] : m_edits) {
        if (firstRefused && cell.row > firstRefused->first)
            break;
        const auto k = valueIndexOfColumn(cell.column);
        if (cell.row == 0 || !k)
            continue; // the header row and the fixed columns are never written
        const auto stored = storedFileUnits(text);
        if (!stored) {
            if (!firstRefused || *k < firstRefused->second)
                firstRefused = {cell.row, *k};
            continue;
        }
        values[valuePosition(cell)] = *stored;
    }
    if (firstRefused) {
        const auto [row, k] = *firstRefused;
        const auto column = gridColumnOfValue[static_cast<std::size_t>(k)];
        return valueOutOfRange(row, gridColumnHeaders[static_cast<std::size_t>(column)],
                               m_edits.at({row, column}));
    }
    return values;
}

void QvDocument::takeStoredValues(std::vector<std::int32_t> values)
{
    m_values = std::move(values);
    std::erase_if(m_edits, [this](const auto& edit) {
        const auto& [cell, text] = edit;
        return cell.row > 0 && valueIndexOfColumn(cell.column) && text == shownText(cell);
    });
}

} // namespace tarvel
