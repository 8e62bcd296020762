#pragma once

// The QV document as a Qt table model, for the grid to show. Row 0 of the grid is the header
// row: the model shows it as the horizontal header, and model row i is grid row i + 1. Columns 0
// and 1 are fixed cells: shown, never selectable. The model holds the document, every change of
// it comes through here and is announced once, and a cell's text is made only when the view
// asks for it. A value cell's tooltip says what the write-back stores for it, a text that is no
// plain decimal number stands out, and so does a value cell not yet written. A view is given at
// most a few thousand characters of a cell, however long its text. With exact values shown, a
// value cell without an edit shows its metres as the CSV export writes them, not floored.

#include "core/qv_document.h"

#include <QAbstractTableModel>
#include <QList>
#include <map>
#include <utility>
#include <vector>

namespace tarvel {

class QvDocumentModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Whether a value cell holds what a write-back would change in the file: the grid marks it.
    static constexpr int UnwrittenRole = Qt::UserRole;

    explicit QvDocumentModel(QObject* parent = nullptr);

    const QvDocument& document() const { return m_document; }

    void load(QvBlock block, std::int32_t trackLength);
    // The memory of the values loaded before the present ones, for the next load to read into.
    QvValues takeSpareValues() { return std::exchange(m_spareValues, {}); }
    // Every change of the cells comes this way: the steps of the window's undo stack, which give
    // cells back what they held, values in file units included.
    void setContents(std::span<const CellContent> contents);
    // The held cells of a rectangle exchanged, as the steps of shaping give values in file units
    // and take them back.
    void exchange(HeldValueCells& held);
    // After a write-back: the marks of unwritten cells go, and texts that were no plain numbers
    // show the values written.
    void takeStoredValues(std::vector<std::int32_t> values);

    // Off at start: the value cells show whole metres. Switching repaints what the views show
    // and makes no text for a cell out of view.
    bool showsExactValues() const { return m_exactValues; }
    void showExactValues(bool exact);
    // What a cell shows, whole: its edit if it has one, else its value's metres exactly while
    // exact values are shown, else the text the document gives it. Copy and the editors take it.
    std::string shownText(GridCell cell) const;

    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setFixedCellAlignment(int column, Qt::Alignment alignment);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The texts of the value cells changed all at once, their values and edits as they were.
    void shownTextsChanged();

private:
    QString text(int gridRow, int column) const;
    void announce(const CellRange& changed);
    // A value cell whose text the store rule reads as the number it begins with, which need not
    // be what it shows.
    bool standsOut(const QModelIndex& index) const;
    bool isUnwritten(const QModelIndex& index) const;

    QvDocument m_document;
    QvValues m_spareValues;
    bool m_exactValues = false;
    QList<Qt::Alignment> m_alignments;
    QList<Qt::Alignment> m_fixedAlignments;
    // Whether each cell with a long edit is not yet written, once asked; forgotten when the cell
    // changes.
    mutable std::map<GridCell, bool> m_longEditsUnwritten;
};

} // namespace tarvel
