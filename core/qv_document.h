#pragma once

// The QV document: a loaded QV block and the edits made over its value cells, by record and
// value column. A value cell shows its edit, the text the user put there, if it has one;
// otherwise its value floored to whole metres, made when asked. Only edits that are no plain
// whole metres hold a string (ValueCellEdits); the values stay the 32-bit values of the file.

#include "edit_text.h"
#include "marked_records.h"
#include "outcome.h"
#include "qv_block.h"
#include "qv_record.h"
#include "value_cell_edits.h"
#include "value_cell_range.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel {

// A value cell and the text it is given.
struct ValueText
{
    ValueCell cell;
    std::string text;

    bool operator==(const ValueText&) const = default;
};

// What a value cell holds, exactly: its text and the value in file units behind it. Given back
// to the cell, it restores the cell as it was, even after a write-back has replaced the value;
// without a value, it gives the text alone.
struct ValueContent
{
    ValueCell cell;
    std::string text;
    std::optional<std::int32_t> value;

    bool operator==(const ValueContent&) const = default;
};

// A value cell and the value in file units it is given.
struct CellValue
{
    ValueCell cell;
    std::int32_t value;

    bool operator==(const CellValue&) const = default;
};

// The edits of a rectangle of value cells, in the order HeldValueCells holds its values: each
// cell's kind and the file units it stands for, and the texts of the few that hold one. No kinds
// at all: no cell of the rectangle holds an edit.
struct HeldEdits
{
    std::vector<EditKind> kinds;
    std::vector<std::int32_t> stood;
    ValueCellEdits::Texts texts;
};

// What a rectangle of value cells holds: their values in file units, record by record, each
// record's in the file's order (ValuePlaces), and their edits. Exchanged with the document, it
// gives the cells back exactly what they held, at the cost of their values and their edits: no
// string for a cell whose edit is plain whole metres or that holds none. A rectangle of every
// value cell holds its values as the document does, and is exchanged whole.
struct HeldValueCells
{
    ValueCellRange cells;
    QvValues values;
    HeldEdits edits;
};

class QvDocument
{
public:
    // Before any load: no record.
    QvDocument() = default;
    QvDocument(QvBlock block, std::int32_t trackLength);

    // Takes the place of the block loaded before, and of its edits, and hands back that block's
    // values, whose memory a later load may read into.
    QvValues load(QvBlock block, std::int32_t trackLength);

    int recordCount() const { return static_cast<int>(m_values.size() / 4); }

    const QvBlockPlace& place() const { return m_place; }
    // In file order: the values behind the cells, as read or as last written, or as an undo gave
    // them back.
    std::span<const std::int32_t> values() const { return m_values; }
    // The track length in whole metres the load spread over the records.
    std::int32_t trackLength() const { return m_trackLength; }
    // How far each record starts after the one before it (startStep in display_rule.h).
    std::int32_t startStep() const { return m_startStep; }

    std::string text(ValueCell cell) const;
    // Whether the cell shows `text` now, found without making its text.
    bool shows(ValueCell cell, std::string_view text) const;
    // The cell's edit, if it has one: its whole text, however long, without a copy.
    std::optional<EditText> edit(ValueCell cell) const;
    // The value in file units behind a value cell, as read or as last written.
    std::int32_t value(ValueCell cell) const { return m_values[valuePosition(cell)]; }
    // The value in file units a value cell stands for, the one a write-back stores: its edit by
    // the store rule, else its value. None when its edit gives no 32-bit value.
    std::optional<std::int32_t> valueStoodFor(ValueCell cell) const;
    // How many cells the user changed.
    std::size_t editCount() const { return m_edits.count(); }
    // Calls f(cell, edit) for each cell of records `first` to `end` (not included) the user
    // changed, record by record, value column by value column.
    template <class F> void forEachEdit(int first, int end, F&& f) const
    {
        m_edits.forEach(
            std::max(first, 0), std::min(end, recordCount()),
            [&](ValueCell cell, std::size_t position) { f(cell, editAt(cell, position)); });
    }
    template <class F> void forEachEdit(F&& f) const { forEachEdit(0, recordCount(), f); }

    // Every edit of cell texts comes this way, whatever made it. A cell given the text the
    // program would show there holds no edit. Returns the smallest rectangle that holds every
    // cell whose text changed: empty when none did. Memory that runs out on the way changes no
    // cell.
    ValueCellRange setTexts(std::span<const ValueText> texts);

    ValueContent content(ValueCell cell) const;
    // What the cells named in `cells` hold now, in the same order.
    std::vector<ValueContent> contents(std::span<const ValueContent> cells) const;
    // As setTexts, but each cell first takes the value its content names, so that undo and redo
    // give cells back exactly what they held. Returns the rectangle of the cells whose text or
    // value changed.
    ValueCellRange setContents(std::span<const ValueContent> contents);

    // Value cells given exact values in file units, many at a time: each then shows its value
    // as a loaded value is shown, and its text edit, if it had one, is gone. Returns the
    // rectangle of the cells whose text or value changed. Memory that runs out on the way
    // changes no cell.
    ValueCellRange setValues(std::span<const CellValue> values);

    // The cells of `held` take what it holds, and it takes what they held: exchanged twice, they
    // are as they were. Changes no cell when memory runs out on the way. Returns the rectangle
    // of the cells, which may have changed.
    ValueCellRange exchange(HeldValueCells& held);
    // What the value cells of `cells` are to hold
    // once given exact values in file units, `values`, in the order HeldValueCells holds them.
    // Exchanged with the document, each cell shows its value as a loaded value is shown and its
    // text edit, if it had one, is gone; but a cell whose edit stands for its new value already
    // keeps it, and the value behind it.
    HeldValueCells withValues(const ValueCellRange& cells, std::vector<std::int32_t> values) const;
    // What the value cells of the smallest rectangle that holds every cell of `texts` are to
    // hold once given those texts, a later one of a cell winning, as setTexts gives them; the
    // other cells of the rectangle keep what they hold. The texts are taken over: a long one is
    // not copied.
    HeldValueCells withTexts(std::vector<ValueText> texts) const;

    // The values the file holds, as far as this document knows: as read, or as last written.
    // They differ from values() where values were given to cells since (setValues, or an undo
    // that gave a cell back a value a write-back had replaced).
    std::span<const std::int32_t> valuesInFile() const;
    // Of the value at `index` in a record's file order: the records where it differs from the
    // one the file holds, whatever the edit over it. Kept as values are given, so that it costs
    // nothing to ask at a million records.
    const MarkedRecords& recordsUnlikeFile(int index) const
    {
        return m_unlikeFile[static_cast<std::size_t>(index)];
    }
    // How many values differ from those the file holds, whatever the edits over them.
    std::size_t valuesUnlikeFile() const;
    // Of the edited cells: how many a write-back would change, and over how many the value
    // differs from the one the file holds. Kept as cells change, so that no one walks the edits
    // to count.
    std::size_t unwrittenEdits() const { return static_cast<std::size_t>(m_unwrittenEdits); }
    std::size_t editsOverValuesUnlikeFile() const
    {
        return static_cast<std::size_t>(m_editsOverUnlike);
    }

    // Whether a write-back would change what the file holds under this value cell: its edit
    // stores other file units, or it was given another value.
    bool isUnwritten(ValueCell cell) const;

    // The values a write-back puts into the file, in file order: an unedited value cell gives
    // the value as read, byte for byte; an edited one its text by the store rule. Refused, with
    // the first such cell named, when an edited text gives no 32-bit value.
    Outcome<std::vector<std::int32_t>> storedValues() const;

    // After a successful write-back of `values`: they are what the file now holds, and no cell
    // is unwritten. A plain-number edit keeps its text; an edit that the new value shows anyway,
    // or that was no plain number ("1,5", "abc"), is dropped, and the cell shows its value as a
    // loaded value is shown. Returns the rectangle of the cells whose text changed or that were
    // unwritten before.
    ValueCellRange takeStoredValues(std::vector<std::int32_t> values);

private:
    // What one cell is to become, made ready before any cell changes: the only step of an edit
    // that allocates, so that memory running out on the way leaves every cell as it was.
    struct Change
    {
        ValueCell cell;
        std::optional<std::int32_t> value; // where the change names one
        EditReading reading{EditKind::none, 0};
        std::optional<ValueCellEdits::Texts::node_type> text; // where the kind holds one
    };

    EditText editAt(ValueCell cell, std::size_t position) const
    {
        return m_edits.kind(position) == EditKind::number ? EditText(m_edits.stood(position))
                                                          : EditText(m_edits.text(cell));
    }
    std::optional<std::int32_t> standsFor(std::size_t position) const;
    bool showsAnyway(ValueCell cell, std::string_view text) const;
    Change prepared(ValueCell cell, const std::string& text,
                    std::optional<std::int32_t> value) const;
    // Whether the cell's text or value changed. Allocates nothing.
    bool apply(Change& change);
    // The edited cell at `position` counted in (1) or out (-1) of unwrittenEdits and
    // editsOverValuesUnlikeFile; nothing for a cell without an edit.
    void tally(std::size_t position, int sign);
    void tallyRange(const ValueCellRange& range, int sign);
    void tallyAll();
    void exchangeEdits(HeldValueCells& held);
    ValueCellRange wholeBlock() const;
    // Whether any value of `held` differs from the one its cell holds.
    bool holdsOtherValues(const HeldValueCells& held) const;
    ValueCellRange applyAll(std::vector<Change>& changes);
    // Before the first value given to a cell changes it: the file's values are kept aside.
    void keepValuesInFile();
    // Every value a cell takes comes this way, after keepValuesInFile, so that the marks of
    // values unlike the file's stay true. Returns whether the value changed.
    bool give(std::size_t position, std::int32_t value);
    // The values of a rectangle that holds only some of them, exchanged record by record.
    void exchangeValues(HeldValueCells& held);
    // The marks of the values of records `first` to `end` (not included) made anew.
    void markUnlikeFile(int first, int end);
    // After a write-back, which leaves every value as the file's.
    void clearUnlikeFile();

    QvBlockPlace m_place;
    QvValues m_values;
    std::int32_t m_trackLength = 0;
    std::int32_t m_startStep = 0;
    ValueCellEdits m_edits;
    std::int64_t m_unwrittenEdits = 0;
    std::int64_t m_editsOverUnlike = 0;
    // What the file holds, once a cell was given a value other than the file's; empty while the
    // file holds m_values. A copy of the whole run, so that giving every cell a value costs
    // little more per cell than giving a few.
    std::vector<std::int32_t> m_valuesInFile;
    std::array<MarkedRecords, valuesPerRecord> m_unlikeFile;
};

} // namespace tarvel
