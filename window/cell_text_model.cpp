/*
 * Presents the grid's text store to Qt views, shifting between grid rows and model rows: row 0 of
 * the store answers headerData(), the rows below it answer data(). Each write reaches the store at
 * once, and only its change signal waits while a bulk update is open. Row counts and alignments
 * are announced at once even then.
 */
#include "cell_text_model.h"

#include <QGuiApplication>
#include <QPalette>

namespace tarvel {

CellTextModel::CellTextModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent), m_store(columnCount, 1),
      m_alignments(columnCount, Qt::AlignLeft | Qt::AlignVCenter),
      m_fixedAlignments(columnCount, Qt::AlignLeft | Qt::AlignVCenter)
{}

// The count includes the header row, so it must be at least 1; rowCount() would otherwise turn
// negative.
void CellTextModel::setGridRowCount(int rowCount)
{
    const int old = m_store.rowCount();
    if (rowCount > old) {
        // Qt takes the first and last model row, both inclusive. Growing from 3 to 5 grid rows
        // inserts model rows 2 and 3; shrinking from 5 to 3 removes the same two.
        beginInsertRows({}, old - 1, rowCount - 2);
        m_store.setRowCount(rowCount);
        endInsertRows();
    } else if (rowCount < old) {
        beginRemoveRows({}, rowCount - 1, old - 2);
        m_store.setRowCount(rowCount);
        endRemoveRows();
    }
}

void CellTextModel::setText(int gridRow, int column, std::string_view text)
{
    m_store.setText(gridRow, column, text);
    if (gridRow == 0) {
        if (m_bulkDepth > 0)
            m_headerChangedInBulk = true;
        else
            emit headerDataChanged(Qt::Horizontal, column, column);
    } else if (m_bulkDepth > 0) {
        m_cellsChangedInBulk = true;
    } else {
        const auto cell = index(gridRow - 1, column);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

void CellTextModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignments[column] = alignment;
    if (rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

void CellTextModel::setFixedCellAlignment(int column, Qt::Alignment alignment)
{
    m_fixedAlignments[column] = alignment;
    // The fixed alignment serves the header of every column, but the cells below only in the fixed
    // columns, hence the second signal's condition.
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (column < fixedColumnCount && rowCount() > 0)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

void CellTextModel::beginBulkUpdate()
{
    ++m_bulkDepth;
}

void CellTextModel::endBulkUpdate()
{
    // Bulk updates may nest; only the outermost end sends signals, so each begin needs its end.
    if (--m_bulkDepth > 0)
        return;
    // The flag is cleared before the signal goes out, so the next bulk update starts without it.
    if (std::exchange(m_headerChangedInBulk, false))
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // One signal spans all cells, however few changed. An empty table sends none, having no valid
    // index to name.
    if (std::exchange(m_cellsChangedInBulk, false) && rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

int CellTextModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : m_store.rowCount() - 1;
}

int CellTextModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_store.columnCount();
}

QString CellTextModel::displayText(int gridRow, int column) const
{
    const auto text = m_store.text(gridRow, column);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant CellTextModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    const bool fixed = column < fixedColumnCount;
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row() + 1, column);
    case Qt::TextAlignmentRole:
        return int(fixed ? m_fixedAlignments[column] : m_alignments[column]);
    case Qt::BackgroundRole:
        return fixed ? QVariant(QGuiApplication::palette().button()) : QVariant();
    case Qt::ForegroundRole:
        return fixed ? QVariant(QGuiApplication::palette().buttonText()) : QVariant();
    default:
        return {};
    }
}

QVariant CellTextModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return displayText(0, section);
    if (role == Qt::TextAlignmentRole)
        return int(m_fixedAlignments[section]);
    return {};
}

Qt::ItemFlags CellTextModel::flags(const QModelIndex& index) const
{
    // Without the enabled and selectable flags a fixed cell can be neither selected nor made
    // current by the user.
    if (!index.isValid() || index.column() < fixedColumnCount)
        return Qt::ItemNeverHasChildren;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace tarvel
