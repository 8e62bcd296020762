#pragma once

// The one road of every edit of the cells, whichever control or command makes it: the texts
// become one named step of the window's undo stack, whose clean state is the last load or
// write-back. A command that edits cells hands its texts, or its values in file units, here; undone
// or redone, its step makes its first changed cell current and brings it into view.

#include "core/qv_record.h"
#include "edit/grid_cell.h"

#include <QObject>
#include <memory>
#include <span>
#include <vector>

class QUndoCommand;
class QUndoStack;

namespace tarvel {

class GestureStep;
class QvDocumentModel;
class ValueGrid;
struct ShapedCells;

class CellEdits final : public QObject
{
    Q_OBJECT

public:
    CellEdits(QvDocumentModel& document, ValueGrid& grid, QObject* parent);

    // One step named `name` ("Paste of 8 Cells"), pushed when it changes a cell: a step that
    // changes none would mark the window modified and drop what redo could bring. Whether it
    // changed one.
    bool apply(std::vector<CellText> texts, const QString& name);
    // One step named `name` that gives the value cells of `shaped` their exact values in file
    // units. Pushed when it changes a cell.
    bool applyValues(ShapedCells shaped, const QString& name);

    // A gesture on the plot over value column `column`: its step, pushed now and applied, which
    // the gesture gives its values as it goes on (GestureStep::give); undone or redone, it shows
    // `shown`. The stack owns it.
    GestureStep& pushGesture(int column, const QString& name, ValueCell shown);
    // The gesture's step named anew as it grows ("Drawing over 120 Records"), and Undo with it.
    void renameGesture(GestureStep& step, const QString& name);
    // The gesture's step, the top of the stack, taken back and dropped: the cells hold what they
    // held before it, and no step is left for it.
    void dropGesture(GestureStep& step);

    QUndoStack& stack() const { return *m_stack; }

private:
    void push(std::unique_ptr<QUndoCommand> step);
    void showCell(GridCell cell);

    QvDocumentModel& m_document;
    ValueGrid& m_grid;
    QUndoStack* m_stack;
};

// The name of a step of `kind` ("Paste", "Edit"): "Paste of 8 Cells", or for one value cell
// "Edit of Record 12, Forward1".
QString stepName(const QString& kind, std::span<const CellText> texts);
// The same for a step over `cells` cells, of which `first` is the first.
QString stepName(const QString& kind, std::size_t cells, GridCell first);

} // namespace tarvel
