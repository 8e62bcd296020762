/*
 * Keeps a block's values, an overlay of edits above them, and, once some value differs from the
 * file's, a copy of what the file holds. Small changes are made ready by prepared and carried out
 * by applyAll; whole rectangles are built by withValues or withTexts and swapped in by exchange,
 * whose leftovers undo the swap. Both ways allocate first and change cells afterwards. Two
 * counters and the marks of differing values follow every change: an edit is tallied out before
 * its cell changes and back in afterwards. A write-back takes storedValues, then hands the same
 * values to takeStoredValues.
 */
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

// The smallest rectangle that holds both. Records 2 to 5 in column 1, widened by record 7 in
// column 0, become records 2 to 7 in columns 0 to 1.
ValueCellRange including(const ValueCellRange& range, ValueCell cell)
{
    // The bounds of an empty range mean nothing, so they must not enter the minimum and maximum
    // below.
    if (range.isEmpty())
        return {cell.record, cell.record, cell.column, cell.column};
    return {std::min(range.firstRecord, cell.record), std::max(range.lastRecord, cell.record),
            std::min(range.firstColumn, cell.column), std::max(range.lastColumn, cell.column)};
}

// The whole metres a value cell shows, made in `digits`.
std::string_view metresText(std::int32_t fileUnits, std::array<char, 12>& digits)
{
    // The longest 32-bit number, -2147483648, takes 11 characters, so 12 are enough and the error
    // code is not looked at. The view returned points into the caller's digits and lasts no longer
    // than they do.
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
    // A local copy, which the writes through the two pointers cannot change.
    const auto at = places.places;
    // The document side steps over whole records while the given side is packed: with a width of
    // 2, three records move values by 12 and given by 6.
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

// The new block's values and the old ones change places, so the parameter carries the old ones out
// at the end.
QvValues QvDocument::load(QvBlock block, std::int32_t trackLength)
{
    // The marks for the new records are made first: memory running out leaves the document as
    // it was.
    std::array<MarkedRecords, valuesPerRecord> unlikeFile;
    for (auto& marks : unlikeFile)
        marks.reset(static_cast<int>(block.values.size() / valuesPerRecord));
    ValueCellEdits edits;
    edits.reset(static_cast<int>(block.values.size() / valuesPerRecord));
    m_place = block.place;
    m_values.swap(block.values);
    m_trackLength = trackLength;
    // The qualified name is needed because the member function startStep hides the free one. The
    // count comes from m_place, which must be the new block's by now.
    m_startStep = tarvel::startStep(trackLength, m_place.valueCount);
    // Empty means that the file holds m_values as they are, which is true of a block just read.
    m_valuesInFile.clear();
    m_unlikeFile.swap(unlikeFile);
    m_edits = std::move(edits);
    m_unwrittenEdits = 0;
    m_editsOverUnlike = 0;
    return std::move(block.values);
}

std::string QvDocument::text(ValueCell cell) const
{
    if (const auto text = edit(cell))
        return text->str();
    std::array<char, 12> digits;
    return std::string(metresText(value(cell), digits));
}

bool QvDocument::shows(ValueCell cell, std::string_view text) const
{
    if (const auto held = edit(cell))
        return *held == text;
    return showsAnyway(cell, text);
}

// The kind is tested first because editAt takes every kind but number for one with a text, and a
// cell without an edit has none to give.
std::optional<EditText> QvDocument::edit(ValueCell cell) const
{
    const auto position = valuePosition(cell);
    if (m_edits.kind(position) == EditKind::none)
        return std::nullopt;
    return editAt(cell, position);
}

// Looks only at the value and passes over any edit, which is how an edit that would add nothing is
// recognised.
bool QvDocument::showsAnyway(ValueCell cell, std::string_view text) const
{
    // The text is compared without being made.
    std::array<char, 12> digits;
    return text == metresText(value(cell), digits);
}

// Makes a change ready without touching the cell. A change left with the kind none tells apply to
// remove the cell's edit.
QvDocument::Change QvDocument::prepared(ValueCell cell, const std::string& text,
                                        std::optional<std::int32_t> value) const
{
    Change change{cell, value, {EditKind::none, 0}, {}};
    std::array<char, 12> digits;
    // A change that brings its own value is compared with that one, since it will be behind the
    // cell by the time the text counts.
    const bool shownAnyway =
        change.value ? text == metresText(*change.value, digits) : showsAnyway(cell, text);
    if (shownAnyway)
        return change;
    change.reading = readEdit(text);
    if (holdsText(change.reading.kind)) {
        // A map of one entry is made only to take its node out: the node is allocated here, so
        // apply can link it into the edits without allocating.
        ValueCellEdits::Texts one;
        one.emplace(cell, text);
        change.text = one.extract(one.begin());
    }
    return change;
}

// Uses the change up: its text node moves into the edits, so a change can be applied only once.
bool QvDocument::apply(Change& change)
{
    const auto position = valuePosition(change.cell);
    // Counted out while the old value and the old edit are both still there; tallied later, the
    // counters would lose something other than what was added for this cell.
    tally(position, -1);
    bool changed = false;
    if (change.value)
        changed = give(position, *change.value);
    const auto before = edit(change.cell);
    // Compared before the edits change, because the edit found may only refer to the text they
    // hold. For a kind that is neither none nor number, the change must carry a text node, which
    // prepared supplies.
    const bool same = change.reading.kind == EditKind::none
                          ? !before
                          : before && (change.reading.kind == EditKind::number
                                           ? *before == EditText(change.reading.stood)
                                           : *before == std::string_view(change.text->mapped()));
    if (!same) {
        if (change.reading.kind == EditKind::none)
            m_edits.clear(position);
        else
            m_edits.set(position, change.reading, std::move(change.text));
    }
    tally(position, 1);
    return changed || !same;
}

// Adds or removes one edit's share of both counters, judged by the state at the moment of the
// call. With 5000 in the file and behind the cell, an edit that stands for 7000 counts as
// unwritten but not as lying over a differing value.
void QvDocument::tally(std::size_t position, int sign)
{
    const EditKind kind = m_edits.kind(position);
    if (kind == EditKind::none)
        return;
    const auto inFile = valuesInFile()[position];
    const bool unwritten = kind == EditKind::textOfNoValue || m_edits.stood(position) != inFile;
    m_unwrittenEdits += sign * int(unwritten);
    m_editsOverUnlike += sign * int(m_values[position] != inFile);
}

void QvDocument::tallyRange(const ValueCellRange& range, int sign)
{
    // The walk covers whole records, so edits in columns outside the rectangle are passed over.
    // Its end is not included, hence the 1 added to the last record.
    m_edits.forEach(range.firstRecord, range.lastRecord + 1, [&](ValueCell cell, std::size_t at) {
        if (cell.column >= range.firstColumn && cell.column <= range.lastColumn)
            tally(at, sign);
    });
}

// Counts anew from nothing, for when the file's values themselves have been replaced and the old
// shares can no longer be taken out.
void QvDocument::tallyAll()
{
    m_unwrittenEdits = 0;
    m_editsOverUnlike = 0;
    m_edits.forEach(0, recordCount(), [&](ValueCell, std::size_t at) { tally(at, 1); });
}

// Must run before the first value changes, or the copy would hold the changed value as the file's.
// Later calls leave an existing copy alone.
void QvDocument::keepValuesInFile()
{
    if (m_valuesInFile.empty())
        m_valuesInFile.assign(m_values.begin(), m_values.end());
}

bool QvDocument::give(std::size_t position, std::int32_t value)
{
    // An equal value leaves the mark as it is, since the mark already tells how this value
    // compares with the file's.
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

// Compares every value of these records with the file's, so a mark is also taken away where a
// value has come back. Without a kept copy both pointers lead to the same values and nothing is
// marked.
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

// Adds up the marks of each value column instead of comparing the values again.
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
    // Room is made for all new edits before the first change is applied. A change that only
    // removes an edit needs none.
    for (const auto& change : changes)
        if (change.reading.kind != EditKind::none) {
            const auto position = valuePosition(change.cell);
            m_edits.makePages(position, position + 1);
        }
    ValueCellRange changed;
    // Applied in the order given, so of two changes to one cell the later wins.
    for (auto& change : changes)
        if (apply(change))
            changed = including(changed, change.cell);
    return changed;
}

ValueCellRange QvDocument::setTexts(std::span<const ValueText> texts)
{
    std::vector<Change> changes;
    changes.reserve(texts.size());
    // No value is named, so only the edits change and the values behind them stay.
    for (const auto& [cell, text] : texts)
        changes.push_back(prepared(cell, text, std::nullopt));
    return applyAll(changes);
}

ValueContent QvDocument::content(ValueCell cell) const
{
    return {cell, text(cell), value(cell)};
}

// Only the cell of each entry is read. The list about to go to setContents can therefore be passed
// here first, to get what gives its cells back.
std::vector<ValueContent> QvDocument::contents(std::span<const ValueContent> cells) const
{
    std::vector<ValueContent> held;
    held.reserve(cells.size());
    for (const auto& named : cells)
        held.push_back(content(named.cell));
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
    // Looked at before any value changes, while m_values still equals the file's if no copy
    // exists. When every cell already holds its value, no copy is made.
    if (std::ranges::any_of(
            values, [this](const CellValue& given) { return given.value != value(given.cell); }))
        keepValuesInFile();
    // The bounds of the cells changed, gathered on the way: a rectangle widened cell by cell
    // costs a pass of its own.
    int firstRecord = std::numeric_limits<int>::max();
    // Stays -1 until a cell changes, which is how the end of the method knows that none did.
    int lastRecord = -1;
    int firstColumn = valueColumnCount;
    int lastColumn = -1;
    for (const auto& [cell, given] : values) {
        const auto position = valuePosition(cell);
        // Without edits, none needs a look.
        const bool edited = m_edits.count() > 0 && m_edits.kind(position) != EditKind::none;
        if (edited) {
            // Needs the old value and edit, so it comes before both are changed. Nothing is
            // tallied back in, because a cell without an edit counts for nothing.
            tally(position, -1);
            m_edits.clear(position);
        }
        // The call stands first so that it always runs; after the test of the edit it would be
        // skipped for every edited cell.
        const bool cellChanged = give(position, given) || edited;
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

// Builds the rectangle without changing the document; exchange puts it in. Cells are numbered
// record by record, so with a width of 2 the second slot of the third record has index 5.
HeldValueCells QvDocument::withValues(const ValueCellRange& cells,
                                      std::vector<std::int32_t> values) const
{
    HeldValueCells given{cells, std::move(values), {}};
    const auto places = valuePlacesOfColumns(cells.firstColumn, cells.lastColumn);
    const auto width = static_cast<std::size_t>(places.count);
    // Edits are few: they are walked, not the cells. One that stands for its new value stays,
    // and so does the value behind it.
    auto& edits = given.edits;
    m_edits.forEach(cells.firstRecord, cells.lastRecord + 1, [&](ValueCell cell, std::size_t at) {
        if (cell.column < cells.firstColumn || cell.column > cells.lastColumn)
            return;
        const auto index = static_cast<std::size_t>(cell.record - cells.firstRecord) * width +
                           static_cast<std::size_t>(places.slotOf(cell.column));
        auto& newValue = given.values[index];
        // An edit that gives no value never equals the new one, so it is dropped too. Behind an
        // edit for 7000 lies 5000: given 7000, the rectangle takes 5000 and the edit; given 6000,
        // it takes 6000 and no edit.
        if (standsFor(at) != newValue)
            return;
        // The lists are made only for the first edit that stays. Without them, exchange treats
        // every cell of the rectangle as unedited.
        if (edits.kinds.empty()) {
            edits.kinds.assign(given.values.size(), EditKind::none);
            edits.stood.assign(given.values.size(), 0);
        }
        newValue = value(cell);
        edits.kinds[index] = m_edits.kind(at);
        edits.stood[index] = m_edits.stood(at);
        if (holdsText(edits.kinds[index]))
            edits.texts.emplace_hint(edits.texts.end(), cell, m_edits.text(cell));
    });
    return given;
}

HeldValueCells QvDocument::withTexts(std::vector<ValueText> texts) const
{
    // The bounds start inside out so that the first cell sets all four. They are no real rectangle
    // without texts, so that case leaves before they are used.
    ValueCellRange cells{std::numeric_limits<int>::max(), -1, valueColumnCount, -1};
    for (const auto& [cell, text] : texts)
        cells = {std::min(cells.firstRecord, cell.record), std::max(cells.lastRecord, cell.record),
                 std::min(cells.firstColumn, cell.column), std::max(cells.lastColumn, cell.column)};
    if (texts.empty())
        return {};
    const auto places = valuePlacesOfColumns(cells.firstColumn, cells.lastColumn);
    const auto width = static_cast<std::size_t>(places.count);
    const auto count = static_cast<std::size_t>(cells.lastRecord - cells.firstRecord + 1) * width;
    std::vector<std::int32_t> values;
    values.reserve(count);
    // The values are copied as they are, since texts never change what lies behind a cell.
    // Exchange can then see that none differs and leave the values alone.
    for (int record = cells.firstRecord; record <= cells.lastRecord; ++record)
        for (std::size_t slot = 0; slot < width; ++slot)
            values.push_back(m_values[static_cast<std::size_t>(record) * valuesPerRecord +
                                      static_cast<std::size_t>(places.places[slot])]);
    HeldValueCells given{cells, std::move(values), {}};
    auto& edits = given.edits;
    edits.kinds.assign(count, EditKind::none);
    edits.stood.assign(count, 0);
    const auto indexOf = [&](ValueCell cell) {
        return static_cast<std::size_t>(cell.record - cells.firstRecord) * width +
               static_cast<std::size_t>(places.slotOf(cell.column));
    };
    // The cells of the rectangle no text names keep their edits.
    m_edits.forEach(cells.firstRecord, cells.lastRecord + 1, [&](ValueCell cell, std::size_t at) {
        if (cell.column < cells.firstColumn || cell.column > cells.lastColumn)
            return;
        const auto index = indexOf(cell);
        edits.kinds[index] = m_edits.kind(at);
        edits.stood[index] = m_edits.stood(at);
        if (holdsText(edits.kinds[index]))
            edits.texts.emplace_hint(edits.texts.end(), cell, m_edits.text(cell));
    });
    for (auto& [cell, text] : texts) {
        const auto index = indexOf(cell);
        std::array<char, 12> digits;
        // The same test as in prepared: a text that the value shows anyway leaves the cell without
        // an edit.
        const EditReading reading = text == metresText(given.values[index], digits)
                                        ? EditReading{EditKind::none, 0}
                                        : readEdit(text);
        edits.kinds[index] = reading.kind;
        edits.stood[index] = reading.stood;
        // A text held for this cell, from its old edit or from an earlier entry, must go when the
        // new kind holds none, or it would reach the document with no kind to match it.
        if (holdsText(reading.kind))
            edits.texts.insert_or_assign(cell, std::move(text));
        else if (!edits.texts.empty())
            edits.texts.erase(cell);
    }
    return given;
}

// Swaps a rectangle narrower than the block, or shorter, in place. The file's values must have
// been kept aside before, or the marks made here would compare the new values with themselves.
void QvDocument::exchangeValues(HeldValueCells& held)
{
    const ValueCellRange& range = held.cells;
    const auto places = valuePlacesOfColumns(range.firstColumn, range.lastColumn);
    // Some thousand records at a time: their values are marked while the cache still holds them.
    constexpr int recordsAtATime = 2048;
    auto* given = held.values.data();
    const int endRecord = range.lastRecord + 1;
    // The pointer into the held values runs on from one part to the next. 5000 records go as 2048,
    // 2048 and 904.
    for (int first = range.firstRecord; first < endRecord; first += recordsAtATime) {
        const int end = std::min(first + recordsAtATime, endRecord);
        auto* values = m_values.data() + static_cast<std::size_t>(first) * valuesPerRecord;
        // Turns the count of columns into a constant for swapped; a rectangle has one to four of
        // them.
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

ValueCellRange QvDocument::wholeBlock() const
{
    return {0, recordCount() - 1, 0, valueColumnCount - 1};
}

bool QvDocument::holdsOtherValues(const HeldValueCells& held) const
{
    const ValueCellRange& range = held.cells;
    // The whole block lies in both in the same order, so the two runs are compared directly; a
    // narrower rectangle has to be matched slot by slot.
    if (range == wholeBlock())
        return held.values != m_values;
    const auto places = valuePlacesOfColumns(range.firstColumn, range.lastColumn);
    const auto* given = held.values.data();
    for (int record = range.firstRecord; record <= range.lastRecord; ++record) {
        const auto* values = m_values.data() + static_cast<std::size_t>(record) * valuesPerRecord;
        // The held values are packed, so their pointer moves on by one for each cell and needs no
        // index.
        for (int slot = 0; slot < places.count; ++slot)
            if (*given++ != values[places.places[static_cast<std::size_t>(slot)]])
                return true;
    }
    return false;
}

// Needs the held lists at full length and the document's pages made, both of which exchange sees
// to. The index runs in the order of the held values.
void QvDocument::exchangeEdits(HeldValueCells& held)
{
    const ValueCellRange& range = held.cells;
    const auto places = valuePlacesOfColumns(range.firstColumn, range.lastColumn);
    auto& edits = held.edits;
    std::size_t index = 0;
    for (int record = range.firstRecord; record <= range.lastRecord; ++record)
        for (int slot = 0; slot < places.count; ++slot, ++index)
            m_edits.swapEntry(static_cast<std::size_t>(record) * valuesPerRecord +
                                  static_cast<std::size_t>(places.places[std::size_t(slot)]),
                              edits.kinds[index], edits.stood[index]);
    // The texts change places as nodes, which allocates nothing.
    auto taken = m_edits.takeTexts(range);
    // The document's own texts are out by now. Put in earlier, the held ones would be taken out
    // again along with them.
    m_edits.putTexts(edits.texts);
    edits.texts.swap(taken);
}

ValueCellRange QvDocument::exchange(HeldValueCells& held)
{
    const ValueCellRange& range = held.cells;
    if (range.isEmpty())
        return {};
    // The only steps that allocate, before any cell changes: the file's values kept aside, and
    // room for the edits on both sides. A Paste gives texts alone: its values are the cells' own,
    // and neither are kept aside nor exchanged.
    const bool otherValues = holdsOtherValues(held);
    if (otherValues)
        keepValuesInFile();
    const int endRecord = range.lastRecord + 1;
    auto& edits = held.edits;
    // When neither side can hold an edit, no lists or pages are made and only values are
    // exchanged. Otherwise the held side gets a full list of unedited cells, so that each swap has
    // an entry to work on.
    if (!edits.kinds.empty() || m_edits.mayHoldEdits(range.firstRecord, endRecord)) {
        m_edits.makePages(static_cast<std::size_t>(range.firstRecord) * valuesPerRecord,
                          static_cast<std::size_t>(endRecord) * valuesPerRecord);
        if (edits.kinds.empty()) {
            edits.kinds.assign(held.values.size(), EditKind::none);
            edits.stood.assign(held.values.size(), 0);
        }
    }
    // The whole rectangle is counted out before anything in it moves. A copy of the file's values
    // made just above equals the values held, so it does not alter what is counted out.
    tallyRange(range, -1);
    clearUpperVectorHalves();
    if (otherValues) {
        // Every value cell's values lie in the rectangle as in the document.
        if (range == wholeBlock()) {
            // The two runs change places whole instead of value by value, and the marks are then
            // made anew for every record.
            m_values.swap(held.values);
            markUnlikeFile(0, recordCount());
        } else {
            exchangeValues(held);
        }
    }
    if (!edits.kinds.empty())
        exchangeEdits(held);
    tallyRange(range, 1);
    return range;
}

std::span<const std::int32_t> QvDocument::valuesInFile() const
{
    if (m_valuesInFile.empty())
        return m_values;
    return m_valuesInFile;
}

// Without an edit the cell stands for its own value, so this also finds a cell that was given
// another value.
bool QvDocument::isUnwritten(ValueCell cell) const
{
    // An edit that gives no 32-bit value cannot be written as it stands.
    const auto position = valuePosition(cell);
    const auto stood = standsFor(position);
    return !stood || *stood != valuesInFile()[position];
}

std::optional<std::int32_t> QvDocument::valueStoodFor(ValueCell cell) const
{
    return standsFor(valuePosition(cell));
}

// Every kind but the first two has file units stored with it, whether or not it also holds a text.
std::optional<std::int32_t> QvDocument::standsFor(std::size_t position) const
{
    switch (m_edits.kind(position)) {
    case EditKind::none:
        return m_values[position];
    case EditKind::textOfNoValue:
        return std::nullopt;
    default:
        return m_edits.stood(position);
    }
}

Outcome<std::vector<std::int32_t>> QvDocument::storedValues() const
{
    // Works on a copy, so a refusal leaves the document as it was.
    std::vector<std::int32_t> values(m_values.begin(), m_values.end());
    // The first cell refused in the order the write-back walks them: record by record, each in
    // file order.
    std::optional<std::size_t> firstRefused;
    // The walk goes by value column, which need not be the file's order within a record, so the
    // smallest position is sought rather than the first one met.
    m_edits.forEach(0, recordCount(), [&](ValueCell, std::size_t at) {
        if (m_edits.kind(at) != EditKind::textOfNoValue)
            values[at] = m_edits.stood(at);
        else if (!firstRefused || at < *firstRefused)
            firstRefused = at;
    });
    if (firstRefused) {
        const ValueCell cell = valueCellAt(*firstRefused);
        return valueOutOfRange(cell, m_edits.text(cell));
    }
    return values;
}

// The values must be those storedValues gave for the present state, one for each value held.
ValueCellRange QvDocument::takeStoredValues(std::vector<std::int32_t> values)
{
    ValueCellRange changed;
    // Gathered before the values are replaced: afterwards nothing would tell which cells were
    // unwritten. An edit that is no plain number counts as well, since it is dropped below and its
    // text may change.
    forEachEdit([&](ValueCell cell, const EditText& text) {
        if (isUnwritten(cell) || !isPlainDecimal(text))
            changed = including(changed, cell);
    });
    // Finds cells whose value differs from the file's even where an edit hides it. Without a kept
    // copy the loop has nothing to go through.
    for (std::size_t position = 0; position < m_valuesInFile.size(); ++position)
        if (m_values[position] != m_valuesInFile[position])
            changed = including(changed, valueCellAt(position));
    m_values = std::move(values);
    m_valuesInFile.clear();
    clearUnlikeFile();
    // Must follow the replacement of the values, because it asks what the new value shows. If a
    // cell edited to 120 now shows 120 from its value, the edit is dropped and the text stays the
    // same.
    m_edits.forEach(0, recordCount(), [&](ValueCell cell, std::size_t at) {
        const EditText text = editAt(cell, at);
        if (!isPlainDecimal(text) || showsAnyway(cell, text))
            m_edits.clear(at);
    });
    // The old shares were counted against the file's former values, so both counters are made anew
    // from the edits that remain.
    tallyAll();
    return changed;
}

} // namespace tarvel
