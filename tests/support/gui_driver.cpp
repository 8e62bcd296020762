/*
 * Turns grid positions into mouse events, model edits and readable texts for the tests. Grid row 0
 * is the header and row r is model row r - 1; cellSurface and cellCentre both keep to that, so
 * each click pairs the widget with a point in its own coordinates. The remaining helpers look up
 * actions, probe for context menus and convert between grid positions and value cells.
 */
#include "gui_driver.h"

#include "window/control_names.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace tarvel::test {

QWidget* cellSurface(const ValueGrid& grid, int row)
{
    return row == 0 ? grid.horizontalHeader()->viewport() : grid.viewport();
}

QPoint cellCentre(const ValueGrid& grid, int row, int column)
{
    if (row == 0) {
        const auto* header = grid.horizontalHeader();
        // The section position already allows for horizontal scrolling: a section now at 60 and 40
        // wide gives x = 80.
        return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                header->height() / 2};
    }
    // The header is not a model row, so grid row 1 is model row 0.
    return grid.visualRect(grid.model()->index(row - 1, column)).center();
}

void clickCell(ValueGrid& grid, int row, int column, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(cellSurface(grid, row), Qt::LeftButton, modifiers,
                      cellCentre(grid, row, column));
}

QAction* command(const QWidget& window, const char* id)
{
    // Among the actions of the window, where the table puts each row's.
    for (QAction* action : window.actions())
        if (action->objectName() == QLatin1String(id))
            return action;
    // This marks the test as failed but does not stop it, so the caller still receives the null
    // pointer.
    ADD_FAILURE() << "no command " << id;
    return nullptr;
}

QStringList actionNames(const QMenu& menu)
{
    QStringList names;
    for (const QAction* action : menu.actions())
        names.append(action->objectName());
    return names;
}

bool opensAContextMenu(QWidget& widget, QPoint point)
{
    // A menu runs its own event loop until it closes; this timer runs inside it, or after the
    // request when no menu opened.
    bool opened = false;
    // Queued before the request is sent, because a menu that runs its own loop would keep
    // sendEvent from returning.
    QTimer::singleShot(0, &widget, [&opened] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            opened = true;
            menu->close();
        }
    });
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, widget.mapToGlobal(point));
    QApplication::sendEvent(&widget, &request);
    // With no menu the timer is still pending. It has to fire before the return, as its lambda
    // refers to the local `opened`.
    QCoreApplication::processEvents();
    return opened;
}

void pressCell(ValueGrid& grid, int row, int column, Qt::MouseButton button)
{
    QTest::mousePress(cellSurface(grid, row), button, Qt::NoModifier,
                      cellCentre(grid, row, column));
    QTest::mouseRelease(cellSurface(grid, row), button, Qt::NoModifier,
                        cellCentre(grid, row, column));
}

void doubleClickCell(ValueGrid& grid, int row, int column)
{
    // A complete single click comes first, so the grid has already handled one on this cell when
    // the double click arrives.
    clickCell(grid, row, column);
    QTest::mouseDClick(cellSurface(grid, row), Qt::LeftButton, Qt::NoModifier,
                       cellCentre(grid, row, column));
}

void setTexts(QvDocumentModel& model, std::span<const CellText> texts)
{
    // Cells that valueCellOf maps go to `values`, the others to `fixed`. Both lists reach the
    // model in one call, each in the order given.
    std::vector<ValueContent> values;
    std::vector<CellText> fixed;
    for (const auto& [cell, text] : texts) {
        if (const auto valueCell = valueCellOf(cell))
            values.push_back({*valueCell, text, std::nullopt});
        else
            fixed.push_back({cell, text});
    }
    model.setContents(values, fixed);
}

ValueCell shownCell(int row, int column)
{
    // The result is dereferenced unchecked, so the position must be one that valueCellOf maps to a
    // value cell.
    return *valueCellOf({row, column});
}

ValueCellRange gridRange(int top, int bottom, int left, int right)
{
    return {recordOfGridRow(top), recordOfGridRow(bottom), valueColumnOf(left),
            valueColumnOf(right)};
}

QStringList rowTexts(const ValueGrid& grid, int row)
{
    QStringList texts;
    for (int column = 0; column < grid.columnCount(); ++column)
        texts.append(grid.text(row, column));
    return texts;
}

QList<QStringList> allTexts(const ValueGrid& grid)
{
    QList<QStringList> texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts.append(rowTexts(grid, row));
    return texts;
}

} // namespace tarvel::test
