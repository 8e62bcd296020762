#pragma once

// Text1: a navy one-line text box laid exactly over the grid's current cell. Opened, it holds the
// cell's text all selected, or the character typed to open it; Enter commits its text,
// unchanged, for the current cell and moves one row down, and Escape or losing the focus in any
// other way closes it without a commit, as does a move of the current cell or a load. Ctrl+V of
// block text closes it and asks for the paste of the block into the grid. It never stands over
// another cell: as the grid scrolls it follows its cell, and it closes when the cell leaves the
// view.

#include "window/widgets/text_box.h"

#include <optional>

namespace tarvel {

class ValueGrid;

class CellEditor final : public TextBox
{
    Q_OBJECT

public:
    CellEditor(ValueGrid& grid, QWidget* parent);

    // After a click on a value cell, which has made it current, or F2 or Enter on it; with the
    // character typed on it, that character is its text.
    void openOverCurrentCell(const QString& typed = {});
    // After the grid scrolled.
    void followCurrentCell();
    // Writing nothing, when it is open.
    void closeIfOpen();

signals:
    // The text for the grid's current cell, before the current cell moves on.
    void committed(const QString& text);
    // Ctrl+V while the clipboard holds block text, once the editor is closed.
    void blockPasteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The current cell in the window, or nothing when it is not wholly in the grid's view.
    std::optional<QRect> currentCellTwips() const;
    void commit();
    void closeIntoGrid();

    ValueGrid& m_grid;
};

} // namespace tarvel
