#pragma once

// Text1: a navy one-line text box laid exactly over the grid's current cell. Opened, it holds the
// cell's text all selected; Enter commits its text, unchanged, for the current cell and moves
// one row down, and losing the focus in any other way closes it without a commit. It never stands
// over another cell: as the grid scrolls it follows its cell, and it closes when the cell leaves
// the view.

#include "window/text_box.h"

#include <optional>

namespace tarvel {

class ValueGrid;

class CellEditor final : public TextBox
{
    Q_OBJECT

public:
    CellEditor(ValueGrid& grid, QWidget* parent);

    // After a click on a value cell, which has made it current.
    void openOverCurrentCell();
    // After the grid scrolled.
    void followCurrentCell();

signals:
    // The text for the grid's current cell, before the current cell moves on.
    void committed(const QString& text);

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
