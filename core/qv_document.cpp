#include "qv_document.h"

#include "display_rule.h"
#include "failures.h"
#include "number_text.h"
#include "qv_record.h"
#include "store_rule.h"

#include <algorithm>
#include <array>
#include <charconv>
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

// The whole metres a value cell shows, made in `digits`.
std::string_view metresText(std::int32_t fileUnits, std::array<char, 12>& digits)
{
    const auto end = std::to_chars(digits.begin(), digits.end(), metresShown(fileUnits)).ptr;
    return {digits.data(), static_cast<std::size_t>(end - digits.data())};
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
    if (const auto edit = m_edits.find(cell); edit != m_edits.end())
        return edit->second;
    return shownText(cell);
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
    std::array<char, 12> digits;
    return std::string(metresText(value(cell), digits));
}

bool QvDocument::showsAnyway(GridCell cell, std::string_view text) const
{
    // Most cells are value cells: their text is compared without being made.
    if (isValueCell(cell)) {
        std::array<char, 12> digits;
        return text == metresText(value(cell), digits);
    }
    return text == shownText(cell);
}

std::size_t QvDocument::valuePosition(GridCell cell)
{
    return static_cast<std::size_t>(cell.row - 1) * valuesPerRecord +
           static_cast<std::size_t>(*valueIndexOfColumn(cell.column));
}

bool QvDocument::isValueCell(GridCell cell)
{
    return cell.row > 0 && valueIndexOfColumn(cell.column).has_value();
}

bool QvDocument::setText(GridCell cell, const std::string& text)
{
    // Texts mostly come row by row past every edit held, where there is nothing to find.
    const bool pastEveryEdit = m_edits.empty() || m_edits.rbegin()->first < cell;
    const auto before = pastEveryEdit ? m_edits.end() : m_edits.find(cell);
    if (before != m_edits.end() && before->second == text)
        return false;
    if (showsAnyway(cell, text)) {
        if (before == m_edits.end())
            return false;
        m_edits.erase(before);
    } else if (before != m_edits.end()) {
        before->second = text;
    } else {
        m_edits.emplace_hint(m_edits.end(), cell, text);
    }
    return true;
}

CellRange QvDocument::setTexts(std::span<const CellText> texts)
{
    CellRange changed;
    for (const auto& [cell, text] : texts)
        if (setText(cell, text))
            changed = including(changed, cell);
    return changed;
}

CellContent QvDocument::content(GridCell cell) const
{
    return {cell, text(cell), isValueCell(cell) ? std::optional(value(cell)) : std::nullopt};
}

CellRange QvDocument::setContents(std::span<const CellContent> contents)
{
    CellRange changed;
    for (const auto& [cell, text, value] : contents) {
        bool valueChanged = false;
        if (value && isValueCell(cell) && *value != this->value(cell)) {
            m_values[valuePosition(cell)] = *value;
            // The edit is set anew below: it may be the text the new value shows.
            m_edits.erase(cell);
            valueChanged = true;
        }
        if (setText(cell, text) || valueChanged)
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
        return cell.row > 0 && valueIndexOfColumn(cell.column) && showsAnyway(cell, text);
    });
}

} // namespace tarvel
