#include "cell_editor.h"

#include "edit/block_text.h"
#include "window/grid_view/value_grid.h"
#include "window/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace tarvel {

CellEditor::CellEditor(ValueGrid& grid, QWidget* parent) : TextBox(parent), m_grid(grid)
{
    setFrame(false);
    // Value cells are centred; the text stays where it was when the editor opens over it.
    setAlignment(Qt::AlignCenter);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(0, 0, 128));
    colours.setColor(QPalette::Text, Qt::white);
    setPalette(colours);
    // A command run from a key or the menu while the editor is open (a paste, a write-back, a
    // load) may move the current cell or give it other values: the editor never stands over a
    // cell it was not opened over.
    connect(&grid, &ValueGrid::currentCellChanged, this, &CellEditor::closeIfOpen);
    connect(grid.model(), &QAbstractItemModel::modelReset, this, &CellEditor::closeIfOpen);
}

void CellEditor::closeIfOpen()
{
    if (isVisible())
        closeIntoGrid();
}

void CellEditor::openOverCurrentCell(const QString& typed)
{
    // A click on a value cell that the view shows only in part brings it into view first, so
    // that the editor covers all of it.
    m_grid.scrollToCell(m_grid.currentRow(), m_grid.currentColumn());
    // A cell that the grid cannot show whole gets no editor, which would stand over others.
    const auto cell = currentCellTwips();
    if (!cell)
        return;
    setGeometry(pixelRect(*cell));
    if (typed.isEmpty()) {
        setFullText(m_grid.currentText());
        selectAll();
    } else {
        setFullText(typed);
    }
    raise();
    show();
    setFocus(Qt::OtherFocusReason);
}

void CellEditor::followCurrentCell()
{
    if (isHidden())
        return;
    if (const auto cell = currentCellTwips())
        setGeometry(pixelRect(*cell));
    else
        closeIntoGrid();
}

void CellEditor::keyPressEvent(QKeyEvent* event)
{
    // Enter commits whatever modifier is held with it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        commit();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        closeIntoGrid();
        return;
    }
    // A block copied from a spreadsheet goes into its cells, not into this one.
    if (event->matches(QKeySequence::Paste) &&
        holdsBlock(QGuiApplication::clipboard()->text().toStdString())) {
        event->accept();
        closeIntoGrid();
        emit blockPasteRequested();
        return;
    }
    TextBox::keyPressEvent(event);
}

void CellEditor::focusOutEvent(QFocusEvent* event)
{
    TextBox::focusOutEvent(event);
    // The editor's own context menu borrows the focus only while it is shown.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    hide();
    // Once the window is active again the focus belongs to the grid, not to a hidden editor.
    if (event->reason() == Qt::ActiveWindowFocusReason)
        m_grid.setFocus(Qt::OtherFocusReason);
}

void CellEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first click of a double-click on a cell opens the editor and the second lands here: it
    // keeps the whole text selected, rather than the word under the pointer, which would leave
    // a minus sign behind when the user types the new value.
    event->accept();
    selectAll();
}

void CellEditor::wheelEvent(QWheelEvent* event)
{
    // The editor lies over the grid, so the wheel scrolls the grid, and the editor follows.
    QWidget* cells = m_grid.viewport();
    QWheelEvent forwarded(cells->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                          event->pixelDelta(), event->angleDelta(), event->buttons(),
                          event->modifiers(), event->phase(), event->inverted(), event->source(),
                          event->pointingDevice());
    QApplication::sendEvent(cells, &forwarded);
    event->setAccepted(forwarded.isAccepted());
}

std::optional<QRect> CellEditor::currentCellTwips() const
{
    const int row = m_grid.currentRow();
    const int column = m_grid.currentColumn();
    const QRect cell(m_grid.columnLeftTwips(column), m_grid.rowTopTwips(row),
                     m_grid.columnWidthTwips(column), m_grid.rowHeightTwips(row));
    if (!m_grid.cellViewTwips().contains(cell))
        return std::nullopt;
    return cell.translated(m_grid.geometryTwips().topLeft());
}

void CellEditor::commit()
{
    emit committed(fullText());
    const int row = m_grid.currentRow();
    // The row below becomes current, in view: the next key typed lands where the user looks.
    if (row < m_grid.rowCount() - 1) {
        m_grid.moveCurrentCellWithSelection(row + 1, m_grid.currentColumn());
        m_grid.scrollToCell(row + 1, m_grid.currentColumn());
    }
    closeIntoGrid();
}

void CellEditor::closeIntoGrid()
{
    // The grid takes the focus first: hiding the editor while it holds the focus would pass the
    // focus on to the next control in the tab order.
    m_grid.setFocus(Qt::OtherFocusReason);
    hide();
}

} // namespace tarvel
