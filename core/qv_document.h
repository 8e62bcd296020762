#pragma once

// The QV document: a loaded QV block and the edits made over it, which is everything the grid
// shows. A cell shows its edit, the text the user put there, if it has one; otherwise the text
// the program gives it, made when asked: the column header in row 0, the record number and
// start distance, or the value floored to whole metres. Only edited cells hold a string; the
// values stay the 32-bit values of the file.

#include "cell_range.h"
#include "grid_cell.h"
#include "outcome.h"
#include "qv_block.h"

#include <map>
#include <span>
#include <string>
#include <vector>

namespace tarvel {

class QvDocument
{
public:
    // Before any load: the header row alone.
    QvDocument() = default;
    QvDocument(QvBlock block, std::int32_t trackLength);

    // Takes the place of the block loaded before. The header row is no part of a block: it
    // keeps its texts, where the rows of the records start anew.
    void load(QvBlock block, std::int32_t trackLength);

    // Grid rows, the header row included.
    int rowCount() const { return recordCount() + 1; }
    int recordCount() const { return static_cast<int>(m_values.size() / 4); }

    const QvBlockPlace& place() const { return m_place; }
    // In file order, as read or as last written.
    std::span<const std::int32_t> values() const { return m_values; }
    std::int32_t startStep() const { return m_startStep; }

    std::string text(GridCell cell) const;
    // The cell's edit, if it has one: its whole text, however long, without a copy.
    const std::string* edit(GridCell cell) const;
    // The value in file units behind a value cell of a record's row, as read or as last written.
    std::int32_t value(GridCell cell) const { return m_values[valuePosition(cell)]; }
    // The cells the user changed and their texts, row by row.
    const std::map<GridCell, std::string>& edits() const { return m_edits; }

    // Every change of cell texts comes this way, whatever made it. A cell given the text the
    // program would show there holds no edit. Returns the smallest rectangle that holds every
    // cell whose text changed: empty when none did. Memory that runs out on the way changes no
    // cell.
    CellRange setTexts(std::span<const CellText> texts);

    // The values a write-back puts into the file, in file order: an unedited value cell gives
    // the value as read, byte for byte; an edited one its text by the store rule. Refused, with
    // the first such cell named, when an edited text gives no 32-bit value.
    Outcome<std::vector<std::int32_t>> storedValues() const;

    // After a successful write-back of `values`: they are what the file now holds. No cell
    // shows another text for it; edits that the new values show anyway are dropped.
    void takeStoredValues(std::vector<std::int32_t> values);

private:
    using Edits = std::map<GridCell, std::string>;

    // The text the program gives a cell that holds no edit.
    std::string shownText(GridCell cell) const;
    static std::size_t valuePosition(GridCell cell);

    QvBlockPlace m_place;
    std::vector<std::int32_t> m_values;
    std::int32_t m_startStep = 0;
    Edits m_edits;
};

} // namespace tarvel
