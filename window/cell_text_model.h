#pragma once

// The grid's cells as a Qt table model. Row 0 of the grid is the header row: the model shows it
// as the horizontal header, and model row i is grid row i + 1. Columns 0 and 1 are fixed cells:
// shown, never selectable. Changes made inside a bulk update are announced once at its end.

#include "cell_text_store.h"

#include <QAbstractTableModel>
#include <QList>

namespace tarvel {

class CellTextModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int fixedColumnCount = 2;

    CellTextModel(int columnCount, QObject* parent = nullptr);

    // In grid rows, the header row included.
    int gridRowCount() const { return m_store.rowCount(); }
    void setGridRowCount(int rowCount);

    std::string_view text(int gridRow, int column) const { return m_store.text(gridRow, column); }
    void setText(int gridRow, int column, std::string_view text);

    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setFixedCellAlignment(int column, Qt::Alignment alignment);

    void beginBulkUpdate();
    void endBulkUpdate();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString displayText(int gridRow, int column) const;

    CellTextStore m_store;
    QList<Qt::Alignment> m_alignments;
    QList<Qt::Alignment> m_fixedAlignments;
    int m_bulkDepth = 0;
    bool m_cellsChangedInBulk = false;
    bool m_headerChangedInBulk = false;
};

} // namespace tarvel
