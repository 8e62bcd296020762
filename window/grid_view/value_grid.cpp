/*
 * Shows the document model in a table view and keeps its own current cell, counted in grid rows
 * where row 0 is the header and model row i is grid row i + 1. The program's moves enter through
 * setCurrentCell, the user's arrive through currentChanged, and both end in setCurrent, which
 * stores the position and signals the change. The mouse handlers share a flag saying whether
 * QTableView got the press, so the moves and release that follow are treated alike. The header and
 * scroll bars are separate widgets, so an event filter reports presses on them.
 */
#include "value_grid.h"

#include "current_cell_delegate.h"
#include "header_row.h"
#include "qv_document_model.h"
#include "window/twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarvel {

ValueGrid::ValueGrid(QvDocumentModel& model, QWidget* parent) : QTableView(parent), m_model(model)
{
    setHorizontalHeader(new HeaderRow(this));
    // Creates the selection model and the header's sections, so the column widths below can be
    // read only after it.
    setModel(&m_model);
    for (int column = 0; column < columnCount(); ++column)
        m_columnWidthsTwips.append(pixelsToTwips(columnWidth(column)));
    setItemDelegate(new CurrentCellDelegate(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectItems);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The style's own minimum would otherwise limit how low fitRowHeightToFont can set the rows of
    // a very long document.
    verticalHeader()->setMinimumSectionSize(1);
    // Mouse events of a header go to its viewport, so the filter has to sit there and not on the
    // header.
    horizontalHeader()->viewport()->installEventFilter(this);
    // The scroll bars are part of the grid too: a right press there is a press on the grid,
    // never the scroll bar's own menu.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
        bar->installEventFilter(this);
    }
    fitRowHeightToFont();

    connect(this, &QAbstractItemView::clicked, this, &ValueGrid::cellClicked);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &ValueGrid::scrolled);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &ValueGrid::scrolled);
    // A reset clears the selection model without its signals, so currentChanged does not run and
    // the stored cell has to be put right here. The connection comes after setModel, so the view's
    // own handling of the reset runs first.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &ValueGrid::keepCurrentCellInside);
    // Only the rows in view are painted again, and asked for their texts.
    connect(&m_model, &QvDocumentModel::shownTextsChanged, viewport(),
            qOverload<>(&QWidget::update));
}

int ValueGrid::rowCount() const
{
    return m_model.gridRowCount();
}

int ValueGrid::columnCount() const
{
    return m_model.columnCount();
}

void ValueGrid::keepCurrentCellInside()
{
    // The header row counts as a row, so the limit is at least 0. With the current row at 50 and a
    // new block of 10 records, rowCount() is 11 and the current row becomes 10.
    setCurrentCell(std::min(m_currentRow, rowCount() - 1), m_currentColumn);
}

void ValueGrid::setCurrent(int row, int column)
{
    // Also ends the echo from setCurrentCell: the selection model reports the same cell back
    // through currentChanged, and without this test the change would be signalled twice.
    if (row == m_currentRow && column == m_currentColumn)
        return;
    m_currentRow = row;
    m_currentColumn = column;
    // The next Shift+arrow then starts a new rectangle from the new current cell.
    m_extendedTo.reset();
    emit currentCellChanged();
}

void ValueGrid::setCurrentCell(int row, int column)
{
    Q_ASSERT(row >= 0 && row < rowCount() && column >= 0 && column < columnCount());
    // Stored before the selection model is told, so a slot on currentCellChanged sees the new
    // currentCell() while currentIndex() is still the former one.
    setCurrent(row, column);
    // The program moves the current cell without moving the user's view of the grid.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    // The header row has no model index, so it is represented by an invalid one, which
    // currentChanged ignores. NoUpdate leaves the selection as it is.
    selectionModel()->setCurrentIndex(row > 0 ? m_model.index(recordOfGridRow(row), column)
                                              : QModelIndex(),
                                      QItemSelectionModel::NoUpdate);
    setAutoScroll(autoScrolls);
}

QString ValueGrid::text(int row, int column) const
{
    return QString::fromStdString(m_model.shownText({row, column}));
}

ValueCellRange ValueGrid::selectedRange() const
{
    ValueCellRange range;
    bool any = false;
    // Gives the smallest rectangle around all parts of the selection. A part over grid columns 0
    // to 3 counts from column 2 and gives value columns 0 to 1; a part over columns 0 to 1 alone
    // is skipped.
    for (const auto& part : selectionModel()->selection()) {
        // The view may count fixed cells into a dragged rectangle; they are never selected.
        const int left = std::max(part.left(), firstValueColumn);
        if (!part.isValid() || left > part.right())
            continue;
        // The model's rows are the records.
        const ValueCellRange cells{part.top(), part.bottom(), valueColumnOf(left),
                                   valueColumnOf(part.right())};
        // The first part replaces the initial range, whose bounds must not enter the minimum and
        // maximum below.
        if (!any)
            range = cells;
        range = {std::min(range.firstRecord, cells.firstRecord),
                 std::max(range.lastRecord, cells.lastRecord),
                 std::min(range.firstColumn, cells.firstColumn),
                 std::max(range.lastColumn, cells.lastColumn)};
        any = true;
    }
    return range;
}

void ValueGrid::moveCurrentCellWithSelection(int row, int column)
{
    const ValueCellRange selected = selectedRange();
    const bool rectangle =
        selected.lastRecord > selected.firstRecord || selected.lastColumn > selected.firstColumn;
    setCurrentCell(row, column);
    if (rectangle)
        return;
    // A header or fixed cell shows no value cell; the default range passed then is the one
    // selectedRange returns when nothing is selected.
    const auto cell = valueCellOf({row, column});
    selectCells(cell ? ValueCellRange{cell->record, cell->record, cell->column, cell->column}
                     : ValueCellRange{});
}

// Bounds outside the document are cut off: with 10 records, records 8 to 20 select 8 to 9. Without
// records the bottom is -1, and the selection is cleared. Going through the selection model
// bypasses the selection mode and leaves the current index alone.
void ValueGrid::selectCells(const ValueCellRange& cells)
{
    const int top = std::max(cells.firstRecord, 0);
    const int bottom = std::min(cells.lastRecord, m_model.rowCount() - 1);
    const int left = std::max(cells.firstColumn, 0);
    const int right = std::min(cells.lastColumn, valueColumnCount - 1);
    if (top > bottom || left > right) {
        clearSelection();
        return;
    }
    selectionModel()->select(QItemSelection(m_model.index(top, gridColumnOf(left)),
                                            m_model.index(bottom, gridColumnOf(right))),
                             QItemSelectionModel::ClearAndSelect);
}

void ValueGrid::extendSelectionTo(GridCell corner)
{
    const auto current = valueCellOf(currentCell());
    const auto far = valueCellOf(corner);
    if (!current || !far)
        return;
    // Kept because the selection alone does not tell which of its corners is the moving one.
    m_extendedTo = corner;
    // The corner may lie on either side of the current cell: from record 5, column 2 to record 3,
    // column 0 selects records 3 to 5 and columns 0 to 2.
    selectCells({std::min(current->record, far->record), std::max(current->record, far->record),
                 std::min(current->column, far->column), std::max(current->column, far->column)});
    scrollToCell(corner.row, corner.column);
}

void ValueGrid::setMultiSelect(bool enabled)
{
    m_multiSelect = enabled;
    setSelectionMode(enabled ? ContiguousSelection : SingleSelection);
    // A rectangle selected earlier would outlast the change of mode, so it shrinks to the current
    // cell, or to nothing when that is a header or fixed cell.
    if (!enabled && !selectedRange().isEmpty()) {
        if (isValueCell(currentIndex()))
            selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
        else
            clearSelection();
    }
}

int ValueGrid::columnWidthTwips(int column) const
{
    // Returns the stored width, not the view's, so a width has to be set through
    // setColumnWidthTwips for the two to agree.
    return m_columnWidthsTwips[column];
}

void ValueGrid::setColumnWidthTwips(int column, int twips)
{
    m_columnWidthsTwips[column] = twips;
    setColumnWidth(column, twipsToPixels(twips));
}

int ValueGrid::rowHeightTwips(int row) const
{
    return pixelsToTwips(row == 0 ? horizontalHeader()->height() : rowHeight(recordOfGridRow(row)));
}

// Measured from the grid's top, so a row scrolled up beyond it has a negative result.
int ValueGrid::rowTopTwips(int row) const
{
    if (row == 0)
        return pixelsToTwips(horizontalHeader()->y());
    // A row far out of view lies further off than twips in 32 bits reach; it stays out of view.
    const auto twips = std::int64_t{twipsPerPixel} *
                       (std::int64_t{viewport()->y()} + rowViewportPosition(recordOfGridRow(row)));
    return static_cast<int>(std::clamp<std::int64_t>(twips, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int ValueGrid::mostRecordsShown() const
{
    // Depends on the present row height, and so on the font: rows of 20 pixels allow 2147483647 /
    // 20 = 107374182 records. The height is at least 1, so the division is defined.
    return std::numeric_limits<int>::max() / verticalHeader()->defaultSectionSize();
}

int ValueGrid::columnLeftTwips(int column) const
{
    return pixelsToTwips(viewport()->x() + columnViewportPosition(column));
}

QRect ValueGrid::geometryTwips() const
{
    return pixelsToTwips(geometry());
}

QRect ValueGrid::cellViewTwips() const
{
    return pixelsToTwips(viewport()->geometry());
}

void ValueGrid::scrollToCell(int row, int column)
{
    // Row 0 is excluded because it has no model index to scroll to.
    Q_ASSERT(row > 0 && row < rowCount() && column >= 0 && column < columnCount());
    scrollTo(m_model.index(recordOfGridRow(row), column));
}

void ValueGrid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_model.setColumnAlignment(column, alignment);
}

void ValueGrid::setFixedCellAlignment(int column, Qt::Alignment alignment)
{
    m_model.setFixedCellAlignment(column, alignment);
}

bool ValueGrid::isValueCell(const QModelIndex& index) const
{
    // The qualified name is needed: inside the class, this method hides the free function of the
    // same name.
    return index.isValid() && tarvel::isValueCell({gridRowOf(index.row()), index.column()});
}

QPoint ValueGrid::twipsFromViewport(QPoint position) const
{
    return pixelsToTwips(viewport()->mapTo(this, position));
}

void ValueGrid::mousePressEvent(QMouseEvent* event)
{
    const auto position = event->position().toPoint();
    const QModelIndex pressed = indexAt(position);
    if (m_extendsFromCurrentCell && event->button() == Qt::LeftButton &&
        event->modifiers() == Qt::ShiftModifier && isValueCell(pressed)) {
        // The moves and release of this press now stay away from the view, which would otherwise
        // drag a selection or raise a click.
        m_viewHandlesPress = false;
        event->accept();
        extendSelectionTo({gridRowOf(pressed.row()), pressed.column()});
        emit mousePressed(event->button(), twipsFromViewport(position));
        return;
    }
    // Only a left press on a value cell moves the current cell or the selection.
    m_viewHandlesPress = event->button() == Qt::LeftButton && isValueCell(indexAt(position));
    // The view makes the cell current during this call, so mousePressed below is emitted with the
    // new cell in place.
    if (m_viewHandlesPress)
        QTableView::mousePressEvent(event);
    else
        event->accept();
    emit mousePressed(event->button(), twipsFromViewport(position));
}

void ValueGrid::mouseMoveEvent(QMouseEvent* event)
{
    // A move without buttons is mere hovering and goes through; a drag does so only if the view
    // also had the press.
    if (event->buttons() == Qt::NoButton || m_viewHandlesPress)
        QTableView::mouseMoveEvent(event);
}

void ValueGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Reading and clearing in one step keeps the flag from outliving its press.
    if (std::exchange(m_viewHandlesPress, false))
        QTableView::mouseReleaseEvent(event);
    else
        event->accept();
}

void ValueGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const auto index = indexAt(event->position().toPoint());
    // The second press of a pair may use another button or land on another cell; it then counts as
    // an ordinary press.
    if (event->button() != Qt::LeftButton || !isValueCell(index) || index != currentIndex()) {
        mousePressEvent(event);
        return;
    }
    // The first click of the pair has made the cell current; its second release is no click.
    m_viewHandlesPress = false;
    event->accept();
    emit cellDoubleClicked();
}

void ValueGrid::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys on the keypad carry KeypadModifier, which must not count as a further modifier.
    if (m_extendsFromCurrentCell && isValueCell(currentIndex()) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        // Continues from the last far corner: with the current cell in row 5, Shift+Down twice
        // extends to row 7, and Shift+Up then goes back to row 6. At the edge of the value cells
        // the corner stays put and the key is still consumed.
        const GridCell from = m_extendedTo.value_or(currentCell());
        std::optional<GridCell> to;
        switch (event->key()) {
        case Qt::Key_Up:
            to = GridCell{std::max(from.row - 1, gridRowOf(0)), from.column};
            break;
        case Qt::Key_Down:
            to = GridCell{std::min(from.row + 1, rowCount() - 1), from.column};
            break;
        case Qt::Key_Left:
            to = GridCell{from.row, std::max(from.column - 1, firstValueColumn)};
            break;
        case Qt::Key_Right:
            to = GridCell{from.row, std::min(from.column + 1, columnCount() - 1)};
            break;
        default:
            break;
        }
        if (to) {
            event->accept();
            extendSelectionTo(*to);
            return;
        }
    }
    // Editing is the window's business: the grid only says which key asked for it.
    if (m_currentRow > 0 && isValueCell(currentIndex())) {
        const bool editKey = event->key() == Qt::Key_F2 || event->key() == Qt::Key_Return ||
                             event->key() == Qt::Key_Enter;
        if (editKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            emit editKeyPressed({});
            return;
        }
        const QString typed = event->text();
        // Shift is allowed, since it makes capitals and symbols, and a space counts as printable.
        // Ctrl, Alt and Meta combinations go on to the view, as do keys whose text is a control
        // character.
        const bool printable =
            !typed.isEmpty() && typed.front().isPrint() &&
            !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (printable) {
            event->accept();
            emit editKeyPressed(typed);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// A current header cell in column 0 leads to column 2 of record 0, one in column 4 to column 4.
QModelIndex ValueGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // From a header cell, the keys lead into the first row of values below it.
    if (!m_takingFocus && !currentIndex().isValid() && m_model.rowCount() > 0)
        return m_model.index(0, std::max(m_currentColumn, firstValueColumn));
    return QTableView::moveCursor(action, modifiers);
}

void ValueGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // An invalid index stands for the header row or for no current cell, and setCurrentCell has
    // already stored the position in the first case.
    if (current.isValid())
        setCurrent(gridRowOf(current.row()), current.column());
}

void ValueGrid::focusInEvent(QFocusEvent* event)
{
    // Taking the focus leaves the current cell where it was, a header cell too.
    const QScopedValueRollback taking(m_takingFocus, true);
    // With no current index, the base class asks moveCursor for a cell to start from. The flag
    // keeps the rule for header cells out of that answer, as it would make a value cell current.
    QTableView::focusInEvent(event);
}

void ValueGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowHeightToFont();
}

bool ValueGrid::eventFilter(QObject* watched, QEvent* event)
{
    // The header row is part of the grid: a press there is a press on the grid, and nothing more.
    if (watched == horizontalHeader()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto position =
                horizontalHeader()->viewport()->mapTo(this, mouse->position().toPoint());
            // The swallowed press would not give the grid the focus by itself.
            setFocus(Qt::MouseFocusReason);
            emit mousePressed(mouse->button(), pixelsToTwips(position));
            return true;
        }
        // Consumed along with the press, so the header does not see half of a click or drag.
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return true;
        default:
            break;
        }
    }
    if ((watched == verticalScrollBar() || watched == horizontalScrollBar()) &&
        event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto position =
            static_cast<QWidget*>(watched)->mapTo(this, mouse->position().toPoint());
        // The filter runs before the scroll bar gets the event, and the position is converted to
        // the grid's own coordinates first.
        emit mousePressed(mouse->button(), pixelsToTwips(position));
        // A right press there is a press on the grid alone; the others also scroll.
        return mouse->button() == Qt::RightButton;
    }
    return QTableView::eventFilter(watched, event);
}

void ValueGrid::fitRowHeightToFont()
{
    // Rows loaded under a smaller font keep their height rather than reach past what the view
    // can place.
    const int rows = std::max(1, m_model.rowCount());
    // The limit keeps the height of all rows together within an int. With a font height of 16,
    // rows are 22 pixels high; 200000000 records allow only 2147483647 / 200000000 = 10. Taking at
    // least one row avoids a division by zero in an empty document.
    const int height = std::min(fontMetrics().height() + 6, std::numeric_limits<int>::max() / rows);
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

} // namespace tarvel
