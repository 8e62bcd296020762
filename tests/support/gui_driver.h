#pragma once

// Drives the real widgets as a user would: finds controls by name, clicks and types.

#include "window/grid_view/qv_document_model.h"
#include "window/grid_view/value_grid.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace tarvel::test {

template <class Control> Control* control(const QWidget& window, const char* name)
{
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

// The window's action of the command `id`, as its row names it.
QAction* command(const QWidget& window, const char* id);

// The names of a menu's actions, an empty name for each separator.
QStringList actionNames(const QMenu& menu);

// The centre of a cell, in the coordinates of the widget that shows it.
QPoint cellCentre(const ValueGrid& grid, int row, int column);
QWidget* cellSurface(const ValueGrid& grid, int row);

void clickCell(ValueGrid& grid, int row, int column,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void pressCell(ValueGrid& grid, int row, int column, Qt::MouseButton button);
void doubleClickCell(ValueGrid& grid, int row, int column);

// Asks `widget` for its context menu at `point`, as a right press does, and tells whether a menu
// opened. One that does is closed at once, so the test goes on.
bool opensAContextMenu(QWidget& widget, QPoint point);

// Gives cells texts through the model's one way of changing them, as an edit step does.
void setTexts(QvDocumentModel& model, std::span<const CellText> texts);
// The value cells of grid rows `top` to `bottom` and columns `left` to `right`, as the grid's
// selection names them.
ValueCellRange gridRange(int top, int bottom, int left, int right);
// The value cell that grid row `row`, column `column` shows.
ValueCell shownCell(int row, int column);

// The texts of a grid row, all columns.
QStringList rowTexts(const ValueGrid& grid, int row);
// Every cell's text, row by row.
QList<QStringList> allTexts(const ValueGrid& grid);

} // namespace tarvel::test
