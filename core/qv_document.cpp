#include "qv_document.h"

#include "display_rule.h"
#include "failures.h"
#include "qv_record.h"
#include "store_rule.h"
#include "upper_vector_halves.h"
#include "value_reading.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>

namespace tarvel {
namespace {

ValueCellRange including(const ValueCellRange& range, ValueCell cell)
{
    if (range.isEmpty())
        return {cell.record, cell.record, cell.column, cell.column};
    return {std::min(range.firstRecord, cell.record), std::max(range.lastRecord, cell.record),
            std::min(range.firstColumn, cell.column), std::max(range.lastColumn, cell.column)};
}

// Where `cell` stands among `edits`: its edit, or none, and the first edit after it. Cells mostly
// come record by record, so the place after the last one is looked at first: `hint`.
template <class Edits, class Iterator>
std::pair<Iterator, Iterator> placeOf(Edits& edits, Iterator hint, ValueCell cell)
{
    if (hint != edits.end() && hint->first == cell)
        return {hint, std::next(hint)};
    const bool afterPrevious = hint == edits.begin() || std::prev(hint)->first < cell;
    if (afterPrevious && (hint == edits.end() || cell < hint->first))
        return {edits.end(), hint};
    const auto next = edits.lower_bound(cell);
    if (next != edits.end() && next->first == cell)
        return {next, std::next(next)};
    return {edits.end(), next};
}

// The whole metres a value cell shows, made in `digits`.
std::string_view metresText(std::int32_t fileUnits, std::array<char, 12>& digits)
{
    const auto end = std::to_chars(digits.begin(), digits.end(), metresShown(fileUnits)).ptr;
    return {digits.data(), static_cast<std::size_t>(end - digits.data())};
}

// The values of `records` records from `values` on, `width` of each at `places`, swapped with
// as many from `given`, record by record; returns where `given` goes on. The width is a constant
// here, so that the places stay in registers.
template <std::size_t width>
std::int32_t* swapped(std::int32_t* values, std::int32_t* given, int records,
                      const ValuePlaces& places)
{
    const auto at = places.places;
    for (int record = 0; record < records; ++record, values += valuesPerRecord, given += width)
        [&]<std::size_t... c>(std::index_sequence<c...>)
        {
            (std::swap(values[at[c]], given[c]), ...);
        }
    (std::make_index_sequence<width>{});
    return given;
}

} // namespace

QvDocument::QvDocument(QvBlock block, std::int32_t trackLength)
{
    load(std::move(block), trackLength);
}

QvValues QvDocument::load(QvBlock block, std::int32_t trackLength)
{
    // The marks for the new records are made first: memory running out leaves the document as
    // it was.
    std::array<MarkedRecords, valuesPerRecord> unlikeFile;
    for (auto& marks : unlikeFile)
        marks.reset(static_cast<int>(block.values.size() / valuesPerRecord));
    m_place = block.place;
    m_values.swap(block.values);
    m_startStep = tarvel::startStep(trackLength, m_place.valueCount);
    m_valuesInFile.clear();
    m_unlikeFile.swap(unlikeFile);
    m_edits.clear();
    return std::move(block.values);
}

std::string QvDocument::text(ValueCell cell) const
{
    if (const auto* text = edit(cell))
        return *text;
    std::array<char, 12> digits;
    return std::string(metresText(value(cell), digits));
}

const std::string* QvDocument::edit(ValueCell cell) const
{
    const auto edit = m_edits.find(cell);
    return edit != m_edits.end() ? &edit->second : nullptr;
}

bool QvDocument::showsAnyway(ValueCell cell, std::string_view text) const
{
    // The text is compared without being made.
    std::array<char, 12> digits;
    return text == metresText(value(cell), digits);
}

QvDocument::Change QvDocument::prepared(ValueCell cell, const std::string& text,
                                        std::optional<std::int32_t> value) const
{
    Change change{cell, value, {}};
    std::array<char, 12> digits;
    const bool shownAnyway =
        change.value ? text == metresText(*change.value, digits) : showsAnyway(cell, text);
    if (!shownAnyway) {
        Edits one;
        one.emplace(cell, text);
        change.edit = one.extract(one.begin());
    }
    return change;
}

bool QvDocument::apply(Change& change, Edits::iterator& hint)
{
    bool changed = false;
    if (change.value)
        changed = give(valuePosition(change.cell), *change.value);
    const auto [edit, next] = placeOf(m_edits, hint, change.cell);
    hint = next;
    if (edit == m_edits.end()) {
        if (!change.edit)
            return changed;
        m_edits.insert(next, std::move(*change.edit));
        return true;
    }
    if (!change.edit) {
        m_edits.erase(edit);
        return true;
    }
    if (edit->second == change.edit->mapped())
        return changed;
    edit->second.swap(change.edit->mapped());
    return true;
}

void QvDocument::keepValuesInFile()
{
    if (m_valuesInFile.empty())
        m_valuesInFile.assign(m_values.begin(), m_values.end());
}

bool QvDocument::give(std::size_t position, std::int32_t value)
{
    auto& held = m_values[position];
    if (held == value)
        return false;
    held = value;
    // Values unlike the file's exist only once the file's are kept aside.
    if (!m_valuesInFile.empty())
        m_unlikeFile[position % valuesPerRecord].set(static_cast<int>(position / valuesPerRecord),
                                                     value != m_valuesInFile[position]);
    return true;
}

void QvDocument::markUnlikeFile(int first, int end)
{
    const auto* values = m_values.data();
    const auto* inFile = valuesInFile().data();
    markEach(m_unlikeFile, first, end, [&](int record, std::size_t k) {
        const auto position = static_cast<std::size_t>(record) * valuesPerRecord + k;
        return values[position] != inFile[position];
    });
}

void QvDocument::clearUnlikeFile()
{
    // As many records as before: the marks keep their words, and nothing is allocated.
    for (auto& marks : m_unlikeFile)
        marks.reset(recordCount());
}

std::size_t QvDocument::valuesUnlikeFile() const
{
    std::size_t count = 0;
    for (const auto& marks : m_unlikeFile)
        count += static_cast<std::size_t>(marks.markedCount());
    return count;
}

ValueCellRange QvDocument::applyAll(std::vector<Change>& changes)
{
    // The file keeps the values it holds; only the cells take the ones they are given.
    if (std::ranges::any_of(changes, [this](const Change& change) {
            return change.value && *change.value != value(change.cell);
        }))
        keepValuesInFile();
    ValueCellRange changed;
    auto hint = m_edits.begin();
    for (auto& change : changes)
        if (apply(change, hint))
            changed = including(changed, change.cell);
    return changed;
}

ValueCellRange QvDocument::setTexts(std::span<const ValueText> texts)
{
    std::vector<Change> changes;
    changes.reserve(texts.size());
    for (const auto& [cell, text] : texts)
        changes.push_back(prepared(cell, text, std::nullopt));
    return applyAll(changes);
}

ValueContent QvDocument::content(ValueCell cell) const
{
    return {cell, text(cell), value(cell)};
}

std::vector<ValueContent> QvDocument::contents(std::span<const ValueContent> cells) const
{
    std::vector<ValueContent> held;
    held.reserve(cells.size());
    auto hint = m_edits.begin();
    for (const auto& named : cells) {
        const auto cell = named.cell;
        const auto [edit, next] = placeOf(m_edits, hint, cell);
        hint = next;
        std::array<char, 12> digits;
        held.push_back(
            {cell,
             edit != m_edits.end() ? edit->second : std::string(metresText(value(cell), digits)),
             value(cell)});
    }
    return held;
}

ValueCellRange QvDocument::setContents(std::span<const ValueContent> contents)
{
    std::vector<Change> changes;
    changes.reserve(contents.size());
    for (const auto& [cell, text, value] : contents)
        changes.push_back(prepared(cell, text, value));
    return applyAll(changes);
}

ValueCellRange QvDocument::setValues(std::span<const CellValue> values)
{
    if (std::ranges::any_of(
            values, [this](const CellValue& given) { return given.value != value(given.cell); }))
        keepValuesInFile();
    // The bounds of the cells changed, gathered on the way: a rectangle widened cell by cell
    // costs a pass of its own.
    int firstRecord = std::numeric_limits<int>::max();
    int lastRecord = -1;
    int firstColumn = valueColumnCount;
    int lastColumn = -1;
    auto hint = m_edits.begin();
    for (const auto& [cell, given] : values) {
        bool cellChanged = give(valuePosition(cell), given);
        // Without edits, none needs a look.
        if (!m_edits.empty()) {
            const auto [edit, next] = placeOf(m_edits, hint, cell);
            hint = next;
            if (edit != m_edits.end()) {
                hint = m_edits.erase(edit);
                cellChanged = true;
            }
        }
        if (cellChanged) {
            firstRecord = std::min(firstRecord, cell.record);
            lastRecord = std::max(lastRecord, cell.record);
            firstColumn = std::min(firstColumn, cell.column);
            lastColumn = std::max(lastColumn, cell.column);
        }
    }
    if (lastRecord < 0)
        return {};
    return {firstRecord, lastRecord, firstColumn, lastColumn};
}

HeldValueCells QvDocument::withValues(const ValueCellRange& cells,
                                      std::vector<std::int32_t> values) const
{
    HeldValueCells given{cells, std::move(values), {}};
    const auto places = valuePlacesOfColumns(cells.firstColumn, cells.lastColumn);
    const auto width = static_cast<std::size_t>(places.count);
    // Edits are few: they are walked, not the cells. One that stands for its new value stays,
    // and so does the value behind it.
    const auto end = m_edits.upper_bound({cells.lastRecord, cells.lastColumn});
    for (auto edit = m_edits.lower_bound({cells.firstRecord, cells.firstColumn}); edit != end;
         ++edit) {
        const ValueCell cell = edit->first;
        if (cell.column < cells.firstColumn || cell.column > cells.lastColumn)
            continue;
        auto& newValue =
            given.values[static_cast<std::size_t>(cell.record - cells.firstRecord) * width +
                         static_cast<std::size_t>(places.slotOf(cell.column))];
        if (standsFor(cell, &edit->second) == newValue) {
            newValue = value(cell);
            given.edits.insert(given.edits.end(), *edit);
        }
    }
    return given;
}

void QvDocument::exchangeValues(HeldValueCells& held)
{
    const ValueCellRange& range = held.cells;
    const auto places = valuePlacesOfColumns(range.firstColumn, range.lastColumn);
    // Some thousand records at a time: their values are marked while the cache still holds them.
    constexpr int recordsAtATime = 2048;
    auto* given = held.values.data();
    const int endRecord = range.lastRecord + 1;
    for (int first = range.firstRecord; first < endRecord; first += recordsAtATime) {
        const int end = std::min(first + recordsAtATime, endRecord);
        auto* values = m_values.data() + static_cast<std::size_t>(first) * valuesPerRecord;
        switch (places.count) {
        case 1:
            given = swapped<1>(values, given, end - first, places);
            break;
        case 2:
            given = swapped<2>(values, given, end - first, places);
            break;
        case 3:
            given = swapped<3>(values, given, end - first, places);
            break;
        default:
            given = swapped<4>(values, given, end - first, places);
            break;
        }
        markUnlikeFile(first, end);
    }
}

ValueCellRange QvDocument::exchange(HeldValueCells& held)
{
    const ValueCellRange& range = held.cells;
    if (range.isEmpty())
        return {};
    // The only step that allocates: the file's values are kept aside before any cell changes.
    keepValuesInFile();
    clearUpperVectorHalves();
    // Every value cell's values lie in the rectangle as in the document.
    if (range == ValueCellRange{0, recordCount() - 1, 0, valueColumnCount - 1}) {
        m_values.swap(held.values);
        markUnlikeFile(0, recordCount());
    } else {
        exchangeValues(held);
    }
    // The edits change places as nodes, which allocates nothing.
    Edits taken;
    const auto end = m_edits.upper_bound({range.lastRecord, range.lastColumn});
    for (auto edit = m_edits.lower_bound({range.firstRecord, range.firstColumn}); edit != end;) {
        const auto next = std::next(edit);
        if (edit->first.column >= range.firstColumn && edit->first.column <= range.lastColumn)
            taken.insert(taken.end(), m_edits.extract(edit));
        edit = next;
    }
    while (!held.edits.empty())
        m_edits.insert(held.edits.extract(held.edits.begin()));
    held.edits.swap(taken);
    return range;
}

std::span<const std::int32_t> QvDocument::valuesInFile() const
{
    if (m_valuesInFile.empty())
        return m_values;
    return m_valuesInFile;
}

bool QvDocument::isUnwritten(ValueCell cell) const
{
    // An edit that gives no 32-bit value cannot be written as it stands.
    const auto stood = valueStoodFor(cell);
    return !stood || *stood != valuesInFile()[valuePosition(cell)];
}

std::optional<std::int32_t> QvDocument::valueStoodFor(ValueCell cell) const
{
    return standsFor(cell, edit(cell));
}

std::optional<std::int32_t> QvDocument::standsFor(ValueCell cell, const std::string* edit) const
{
    if (edit)
        return storedFileUnits(*edit);
    return value(cell);
}

Outcome<std::vector<std::int32_t>> QvDocument::storedValues() const
{
    std::vector<std::int32_t> values(m_values.begin(), m_values.end());
    // The first cell refused in the order the write-back walks them: record by record, each in
    // file order.
    std::optional<ValueCell> firstRefused;
    for (const auto& edit : m_edits) {
        const ValueCell cell = edit.first;
        if (firstRefused && cell.record > firstRefused->record)
            break;
        const auto stored = standsFor(cell, &edit.second);
        if (!stored) {
            if (!firstRefused || valuePosition(cell) < valuePosition(*firstRefused))
                firstRefused = cell;
            continue;
        }
        values[valuePosition(cell)] = *stored;
    }
    if (firstRefused)
        return valueOutOfRange(*firstRefused, m_edits.at(*firstRefused));
    return values;
}

ValueCellRange QvDocument::takeStoredValues(std::vector<std::int32_t> values)
{
    ValueCellRange changed;
    for (const auto& [cell, text] : m_edits)
        if (isUnwritten(cell) || !isPlainDecimal(text))
            changed = including(changed, cell);
    for (std::size_t position = 0; position < m_valuesInFile.size(); ++position)
        if (m_values[position] != m_valuesInFile[position])
            changed = including(changed, valueCellAt(position));
    m_values = std::move(values);
    m_valuesInFile.clear();
    clearUnlikeFile();
    std::erase_if(m_edits, [this](const auto& edit) {
        const auto& [cell, text] = edit;
        return !isPlainDecimal(text) || showsAnyway(cell, text);
    });
    return changed;
}

} // namespace tarvel
