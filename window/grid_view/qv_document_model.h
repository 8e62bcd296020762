#pragma once

// The QV document as a Qt table model, for the grid to show. Row 0 of the grid is the header
// row: the model shows it as the horizontal header, and model row i, grid row i + 1, shows
// record i. Columns 0 and 1 are fixed cells, the record number and start: shown, never
// selectable; the value columns follow. The model holds the document and the texts given to
// fixed cells, every change of them comes through here and is announced once, and a cell's text
// is made only when the view asks for it. A value cell's tooltip says what the write-back stores
// for it, a text that is no plain decimal number stands out, and so does a value cell not yet
// written. A view is given at most a few thousand characters of a cell, however long its text.
// With exact values shown, a value cell without an edit shows its metres as the CSV export
// writes them, not floored. With a reference shown, a value cell that differs from it is marked,
// and its tooltip tells the reference's value and the difference.

#include "core/qv_document.h"
#include "edit/grid_cell.h"
#include "plot_data/reference_differences.h"

#include <QAbstractTableModel>
#include <QList>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvel {

inline constexpr int gridColumnCount = 2 + valueColumnCount;
// Columns 0 and 1 hold the record number and start; the value columns follow.
inline constexpr int firstValueColumn = 2;

inline constexpr std::array<std::string_view, gridColumnCount> gridColumnHeaders{
    "Rec#", "Start", "Forward1", "Back1", "Forward2", "Back2"};

// The grid row that shows a record, below the header row.
constexpr int gridRowOf(int record)
{
    return record + 1;
}
constexpr int recordOfGridRow(int row)
{
    return row - 1;
}
constexpr int gridColumnOf(int valueColumn)
{
    return valueColumn + firstValueColumn;
}
// Less than 0 for a fixed column.
constexpr int valueColumnOf(int gridColumn)
{
    return gridColumn - firstValueColumn;
}

constexpr GridCell gridCellOf(ValueCell cell)
{
    return {gridRowOf(cell.record), gridColumnOf(cell.column)};
}

// The value cell a grid cell shows; nothing for the header row and the fixed columns.
constexpr std::optional<ValueCell> valueCellOf(GridCell cell)
{
    if (cell.row < gridRowOf(0) || cell.column < firstValueColumn || cell.column >= gridColumnCount)
        return std::nullopt;
    return ValueCell{recordOfGridRow(cell.row), valueColumnOf(cell.column)};
}

constexpr bool isValueCell(GridCell cell)
{
    return valueCellOf(cell).has_value();
}

class QvDocumentModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Whether a value cell holds what a write-back would change in the file: the grid marks it.
    static constexpr int UnwrittenRole = Qt::UserRole;
    // Whether a value cell differs from the reference shown: the grid marks it.
    static constexpr int DifferenceRole = Qt::UserRole + 1;

    explicit QvDocumentModel(QObject* parent = nullptr);

    const QvDocument& document() const { return m_document; }

    // Grid rows, the header row included.
    int gridRowCount() const { return gridRowOf(m_document.recordCount()); }
    // The text of any cell of the grid: a value cell's from the document; a fixed cell's the text
    // it was given, if any, else the column header, record number or start distance.
    std::string text(GridCell cell) const;
    // Whether the cell shows `text` now, found without making its text.
    bool shows(GridCell cell, std::string_view text) const;
    // A cell's text, if it was given one that the program does not show there anyway.
    std::optional<EditText> edit(GridCell cell) const;

    // Takes the place of the block loaded before. The header row is no part of a block: it
    // keeps its texts, where the rows of the records start anew.
    void load(QvBlock block, std::int32_t trackLength);
    // The texts the fixed cells named in `cells` hold now, in the same order.
    std::vector<CellText> fixedTexts(std::span<const CellText> cells) const;
    // The memory of the values loaded before the present ones, for the next load to read into.
    QvValues takeSpareValues() { return std::exchange(m_spareValues, {}); }
    // Every change of the cells comes this way: the steps of the window's undo stack, which give
    // value cells back what they held, values in file units included, and fixed cells their
    // texts. A fixed cell given the text the program shows there holds no text of its own.
    void setContents(std::span<const ValueContent> values, std::span<const CellText> fixed);
    // The held cells of a rectangle exchanged, as the steps of shaping and of pasting give them
    // and take them back, and the fixed cells of `fixed` given their texts, announced as one.
    void exchange(HeldValueCells& held, std::span<const CellText> fixed = {});
    // After a write-back: the marks of unwritten cells go, and texts that were no plain numbers
    // show the values written.
    void takeStoredValues(std::vector<std::int32_t> values);

    // Off at start: the value cells show whole metres. Switching repaints what the views show
    // and makes no text for a cell out of view.
    bool showsExactValues() const { return m_exactValues; }
    void showExactValues(bool exact);
    // What a cell shows, whole: its edit if it has one, else its value's metres exactly while
    // exact values are shown, else its text. Copy and the editors take it.
    std::string shownText(GridCell cell) const;
    // The same of a value cell, as a copy of many takes it.
    std::string shownValueText(ValueCell cell) const;

    // The reference the value cells are compared with, kept by its owner, which follows the
    // document; none, no marks. Repaints what the views show, as the marks may all have changed.
    void showReference(const ReferenceDifferences* reference);

    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setFixedCellAlignment(int column, Qt::Alignment alignment);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // What the value cells show changed all at once, their texts or their marks, their values
    // and edits as they were.
    void shownTextsChanged();

private:
    using FixedTexts = std::map<GridCell, std::string>;
    using FixedChanges = std::vector<std::pair<GridCell, std::optional<FixedTexts::node_type>>>;
    // A rectangle of grid cells, widened cell by cell; empty while its bottom row is above 0.
    struct GridArea
    {
        GridCell topLeft{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
        GridCell bottomRight{-1, -1};
        void take(GridCell cell);
        void take(const ValueCellRange& cells);
    };

    // What each fixed cell of `fixed` is to hold, made first: the only step that allocates.
    FixedChanges preparedFixed(std::span<const CellText> fixed) const;
    void applyFixed(FixedChanges& changes, GridArea& changed);

    // What a view is given of a cell: its shown text, of a long edit the start.
    QString viewText(GridCell cell) const;
    std::string fixedShownText(GridCell cell) const;
    void announce(const ValueCellRange& changed);
    // The cells of the grid's rectangle from `topLeft` to `bottomRight`; none when its bottom
    // row lies above the grid.
    void announce(GridCell topLeft, GridCell bottomRight);
    // A value cell whose text the store rule reads as the number it begins with, which need not
    // be what it shows.
    bool standsOut(const QModelIndex& index) const;
    bool isUnwritten(const QModelIndex& index) const;
    bool differsFromReference(const QModelIndex& index) const;
    QString valueTip(ValueCell cell) const;

    QvDocument m_document;
    // The texts given to fixed cells, by a paste that started there or the entry panel.
    FixedTexts m_fixedTexts;
    QvValues m_spareValues;
    bool m_exactValues = false;
    const ReferenceDifferences* m_reference = nullptr;
    QList<Qt::Alignment> m_alignments;
    QList<Qt::Alignment> m_fixedAlignments;
};

} // namespace tarvel
