#pragma once

// Grid1: shows the QV document's cells with the operations of a classic grid control. Row 0 is
// the header row and columns 0 and 1 hold fixed cells: they stay in view, the user cannot make
// them current, and a press on them raises no click. The program may make any cell current, and
// doing so leaves the selection as it was. Geometry is read in twips from the grid's top-left
// corner. The grid changes no cell: edits go to the document, and the grid shows them.

#include "core/value_cell_range.h"
#include "edit/grid_cell.h"

#include <QTableView>
#include <optional>
#include <string_view>

namespace tarvel {

class QvDocumentModel;

class ValueGrid final : public QTableView
{
    Q_OBJECT

public:
    ValueGrid(QvDocumentModel& model, QWidget* parent);

    // Rows include the header row; the document sets how many there are.
    int rowCount() const;
    int columnCount() const;

    int currentRow() const { return m_currentRow; }
    int currentColumn() const { return m_currentColumn; }
    void setCurrentRow(int row) { setCurrentCell(row, m_currentColumn); }
    void setCurrentCell(int row, int column);
    GridCell currentCell() const { return {m_currentRow, m_currentColumn}; }

    // What the cell shows, whole: exact values when the grid shows them, an edit however long.
    QString currentText() const { return text(m_currentRow, m_currentColumn); }
    QString text(int row, int column) const;

    // The rectangle of value cells the user selected; empty when none is.
    ValueCellRange selectedRange() const;
    // Selects the value cells of `cells` as a drag across them would, whatever the multi-select
    // setting; the current cell stays where it is.
    void selectCells(const ValueCellRange& cells);
    // Makes the cell current; the selection follows it unless it is a rectangle of more cells.
    void moveCurrentCellWithSelection(int row, int column);

    // Off: one cell at a time; on: a rectangle, by dragging, Shift+click or Shift+arrow keys.
    bool multiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool enabled);
    // Shift+click and Shift+arrow keys select the rectangle from the current cell, which stays
    // current, to the cell clicked or moved to; a Shift+click raises no click.
    void extendSelectionFromCurrentCell() { m_extendsFromCurrentCell = true; }

    int columnWidthTwips(int column) const;
    void setColumnWidthTwips(int column, int twips);
    int rowHeightTwips(int row) const;
    int rowTopTwips(int row) const;
    int columnLeftTwips(int column) const;
    // Left, top, width and height of the grid in its window.
    QRect geometryTwips() const;
    // Where the rows below the header row show, inside the grid's frame and scroll bars: a cell
    // is in view when it lies wholly inside.
    QRect cellViewTwips() const;
    // The most records the grid can show: the view places its rows at whole pixels counted in
    // 32 bits, from the first row's top to the last row's bottom.
    int mostRecordsShown() const;
    // Scrolls as little as brings a cell below the header row wholly into view.
    void scrollToCell(int row, int column);

    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setFixedCellAlignment(int column, Qt::Alignment alignment);

signals:
    // A left click on a value cell, after it became current.
    void cellClicked();
    // F2 or Enter on a value cell (`typed` empty), or a printable character typed on one.
    void editKeyPressed(const QString& typed);
    // The current cell moved, by the user or the program.
    void currentCellChanged();
    void cellDoubleClicked();
    // Any press on the grid's cells, header or scroll bars, after the grid has done its own work
    // for it.
    void mousePressed(Qt::MouseButton button, QPoint positionTwips);
    // The cells moved under the grid's frame.
    void scrolled();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isValueCell(const QModelIndex& index) const;
    void setCurrent(int row, int column);
    QPoint twipsFromViewport(QPoint position) const;
    void fitRowHeightToFont();

    void keepCurrentCellInside();
    // The far corner of the rectangle from the current cell moves to `corner`.
    void extendSelectionTo(GridCell corner);

    QvDocumentModel& m_model;
    // As set: a pixel width would lose the exact twips.
    QList<int> m_columnWidthsTwips;
    int m_currentRow = 0;
    int m_currentColumn = 0;
    bool m_multiSelect = false;
    bool m_extendsFromCurrentCell = false;
    // The far corner of a rectangle extended from the current cell, until the current cell moves.
    std::optional<GridCell> m_extendedTo;
    bool m_viewHandlesPress = false; // the last press on the cells was the view's own to handle
    bool m_takingFocus = false;
};

} // namespace tarvel
